// Writes the placeable objects, characters and cars as box models
// (assets/models/objects/<name>.json, read by src/scenes/BoxModel.h) and draws each one's
// inventory icon (assets/ui/objects/<name>.png, 128 x 128, transparent around the model).
// The designs are in ObjectDesigns.h, the icon drawing in IconRaster.h. The crate's icon
// shows the atlas, so run make_world_atlas first when the atlas changes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "IconRaster.h"
#include "ObjectDesigns.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Texture.h"

namespace {

// Models stay small: each box is 24 vertices in the game.
constexpr int kMostBoxes = 400;

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = argc > 1 ? argv[1] : BLOCKYARD_ASSETS_DIR;
    std::filesystem::path models = root / "models" / "objects", icons = root / "ui" / "objects";
    std::filesystem::create_directories(models);
    std::filesystem::create_directories(icons);
    auto atlas = by::Texture::LoadPNG((root / "textures" / "atlas.png").string());
    if (!atlas) {
        std::fprintf(stderr, "cannot read the atlas under %s\n", root.string().c_str());
        return 1;
    }
    for (const by::boxart::Model& m : by::boxart::AllModels()) {
        if (m.BoxCount() > kMostBoxes) {
            std::fprintf(stderr, "%s has %d boxes, more than %d\n", m.name.c_str(), m.BoxCount(),
                         kMostBoxes);
            return 1;
        }
        std::filesystem::path json = models / (m.name + ".json");
        std::filesystem::path png = icons / (m.name + ".png");
        if (!WriteText(json, by::boxart::ToJson(m))) {
            std::fprintf(stderr, "cannot write %s\n", json.string().c_str());
            return 1;
        }
        if (!by::WritePng(by::boxart::RenderIcon(m, *atlas), png.string())) {
            std::fprintf(stderr, "cannot write %s\n", png.string().c_str());
            return 1;
        }
        std::printf("wrote %s (%d boxes) and its icon\n", json.string().c_str(), m.BoxCount());
    }
    return 0;
}
