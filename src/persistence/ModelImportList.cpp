/*
 * Fills the scroll view with one button per model file each time the component is enabled, after
 * clearing the buttons of the time before. Clicking a button first switches the panel and then
 * runs the import.
 */
#include "persistence/ModelImportList.h"

#include "persistence/ModelFileList.h"
#include "persistence/ModelImport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "ui/ManageUI.h"

namespace by {

void ModelImportList::OnEnable() {
    Refresh();
}

void ModelImportList::Refresh() {
    if (!content) return;
    // Children must go at once, since the loop ends only when childCount reaches zero.
    Transform* t = &content->transform();
    while (t->childCount() > 0) DestroyImmediate(&t->GetChild(t->childCount() - 1)->gameObject());
    std::vector<ModelFileEntry> files = ListModelFiles();
    count_ = static_cast<int>(files.size());
    bool own = false;
    for (size_t i = 0; i < files.size(); ++i) {
        const ModelFileEntry& f = files[i];
        own = own || !f.shipped;
        // Offsets run downward from the top edge: with the default sizes the third button sits at
        // -2 * (56 + 8) = -128.
        const float y = -static_cast<float>(i) * (button_height + spacing);
        Button* b =
            UiBuilder::MakeButton(t, "model " + std::to_string(i),
                                  Place::At({0.5f, 1}, {0, y}, {button_width, button_height}),
                                  f.shipped ? f.name + "  (sample)" : f.name, Icon::None,
                                  f.shipped ? Style::kSecondary : Style::kPrimary);
        ManageUI* panels = ui;
        // The listener outlives the files vector, so it needs its own copy of the path.
        const std::string path = f.path;
        b->onClick.AddListener([panels, path] {
            if (panels) panels->SetPanel("pnl_running");
            ModelImport::ImportFile(path);
        });
    }
    // No gap follows the last button: three files give 3 * 64 - 8 = 184.
    content->SetSizeWithCurrentAnchors(
        RectTransform::Axis::Vertical,
        files.empty() ? 0.0f
                      : static_cast<float>(files.size()) * (button_height + spacing) - spacing);
    if (hint)
        hint->text = (own ? std::string("Your models, then the samples. ")
                          : std::string("No models of your own yet. ")) +
                     "Put .vox or .qef files into " + PlayerModelFolder();
}

}  // namespace by
