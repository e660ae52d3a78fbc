/*
 * Reads a text asset and hands it to the parser for its type. Both loaders share one helper, so a
 * missing file and a parse failure are reported alike, with the asset's path in front.
 */
#include "platform/anim/AnimAssets.h"

#include <optional>

#include "platform/app/Assets.h"

namespace by {

namespace {

// The return type is whatever read returns; it must accept nullptr and be testable as a bool.
template <class Read>
auto Load(const std::string& relative, std::string& error, Read read) -> decltype(read("", error)) {
    std::optional<std::string> text = Assets::ReadText(relative);
    if (!text) {
        error = relative + ": no such asset";
        return nullptr;
    }
    auto loaded = read(*text, error);
    if (!loaded) error = relative + ": " + error;
    return loaded;
}

}  // namespace

AnimationClipPtr AnimAssets::LoadClip(const std::string& relative, std::string& error) {
    return Load(relative, error, [](const std::string& text, std::string& e) {
        // Converted here so that Load's return type is AnimationClipPtr.
        return AnimationClipPtr(AnimationClip::FromJson(text, e));
    });
}

AnimatorControllerPtr AnimAssets::LoadController(const std::string& relative, std::string& error) {
    return Load(relative, error, &AnimatorController::FromJson);
}

}  // namespace by
