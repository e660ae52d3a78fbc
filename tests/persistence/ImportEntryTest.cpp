// The ways a player starts an import: the title's "Import model" list while a world runs, and
// the command line's --import.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "persistence/ImportWhenReady.h"
#include "persistence/ModelFileList.h"
#include "persistence/ModelImportList.h"
#include "platform/app/CommandLine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/EditingFixture.h"
#include "tests/support/Pointer.h"
#include "ui/ManageUI.h"
#include "world/GameCore.h"
#include "world/GlobalVars.h"

namespace by::test {
namespace {

namespace fs = std::filesystem;

Vector2 CentreOf(const GameObject& go) {
    auto* rect = go.GetComponent<RectTransform>();
    return rect ? rect->screenRect().center() : Vector2{};
}

std::string Sample(const std::string& name) {
    return std::string(BLOCKYARD_SOURCE_DIR) + "/assets/models/voxel/" + name;
}

using ImportListTest = EditingTest;

TEST_F(ImportListTest, ThePlayersFilesThenTheSamplesAndAPickImportsIt) {
    fs::create_directories(PlayerModelFolder());
    fs::copy_file(Sample("toadstool.vox"), PlayerModelFolder() + "/Mine.VOX");
    fs::create_directories(PlayerModelFolder() + "/folder.vox");  // not a file: left out
    std::ofstream(PlayerModelFolder() + "/notes.txt") << "not a model";
    std::vector<ModelFileEntry> files = ListModelFiles();
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0].name, "Mine.VOX");
    EXPECT_FALSE(files[0].shipped);
    EXPECT_EQ(files[1].name, "apple_tree.qef");
    EXPECT_TRUE(files[1].shipped);

    // The title while the world runs shows the button; it opens the list.
    ui->SetPanel("pnl_title");
    Frames(2);
    GameObject* button = GameObject::Find("btn_import_model");
    ASSERT_NE(button, nullptr);
    ClickAt(*engine, CentreOf(*button));
    EXPECT_EQ(ui->curr_pnl, "pnl_import");
    auto* list = FindObjectOfType<ModelImportList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 4);
    EXPECT_NE(list->hint->text.find(PlayerModelFolder()), std::string::npos);

    const size_t before = editor->changes.size();
    Frames(1);
    GameObject* mine = GameObject::Find("model 0");
    ASSERT_NE(mine, nullptr);
    ClickAt(*engine, CentreOf(*mine));
    EXPECT_EQ(ui->curr_pnl, "pnl_running");
    EXPECT_GT(editor->changes.size(), before);
    EXPECT_TRUE(editor->CanUndo());
}

TEST_F(ImportListTest, TheButtonWaitsForAWorld) {
    // Over the empty sky there is nothing to import into.
    GlobalVars::gamestate = GlobalVars::GAME_READY;
    ui->SetPanel("pnl_title");
    Frames(2);
    EXPECT_EQ(GameObject::Find("btn_import_model"), nullptr);
}

using CommandLineImportTest = PlayerWorldTest;

TEST_F(CommandLineImportTest, ImportWaitsForTheChunksThenPlacesTheModel) {
    // As main.cpp's --import does: a fresh world, then the model once the patch is made.
    StartFlatWorld();
    auto* wait = core->gameObject().AddComponent<ImportWhenReady>();
    wait->path = Sample("apple_tree.qef");
    const size_t before = AddDelCubes::instance->changes.size();
    Frames(120);
    EXPECT_EQ(FindObjectOfType<ImportWhenReady>(), nullptr);  // done and gone
    EXPECT_EQ(AddDelCubes::instance->changes.size(), before + 117);
}

TEST(CommandLineImport, TheOptionTakesAFile) {
    CommandLine cmd;
    EXPECT_EQ(cmd.Parse({"--import", "house.vox"}), "");
    EXPECT_EQ(cmd.Get("--import").value_or(""), "house.vox");
    CommandLine none;
    EXPECT_EQ(none.Parse({"--import"}), "--import needs a value");
}

}  // namespace
}  // namespace by::test
