#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "player/PointerDownTrigger.h"
#include "player/SteeringButtonToggleText.h"
#include "scenes/GameInterfaceParts.h"
#include "scenes/ShellPopups.h"
#include "shell/ConfirmPopup.h"
#include "shell/LoadingScenes.h"
#include "shell/ShellText.h"
#include "ui/ManageUI.h"
#include "ui/NarrowLayout.h"
#include "ui/Options.h"
#include "ui/ShowByGameState.h"
#include "world/GameCore.h"
#include "world/GlobalVars.h"

namespace by::game_ui {

namespace {

// Reference units (the canvas is 1280 x 720, and about 1430 x 645 on a wide phone).
constexpr Vector2 kCardSize{380.0f, 330.0f};
constexpr float kCardGap = 24.0f;
constexpr float kCardsY = -44.0f;     // below the middle, under the game's name
constexpr float kNameWidth = 840.0f;  // the name and the line under it, on any canvas
constexpr float kNameDrop = 180.0f;   // how far the name comes down on a narrow canvas
constexpr float kTile = 40.0f;        // one block of the ground along the bottom
constexpr Color kInk = Color::Hex(0x1B2533);

// Atlas cells (column, row from the bottom) of the blocks the title's landscape shows.
struct Cell {
    int col, row;
};
constexpr Cell kGrassSide{2, 0}, kDirt{3, 0}, kStone{4, 0}, kTrunk{0, 1}, kLeaves{2, 1};

void Tile(Transform* parent, const TexturePtr& atlas, Cell c, Vector2 at) {
    Image* img =
        UiBuilder::MakeImage(parent, "block", Place::At({0.5f, 0.0f}, at, {kTile, kTile}), atlas);
    img->uvRect = {c.col / 16.0f, c.row / 16.0f, 1 / 16.0f, 1 / 16.0f};
    img->raycastTarget = false;
    img->rectTransform()->SetPivot({0.5f, 0.0f});
}

void Tree(Transform* parent, const TexturePtr& atlas, float x) {
    for (int i = 0; i < 2; ++i) Tile(parent, atlas, kTrunk, {x, kTile * (2 + i)});
    for (int row = 0; row < 2; ++row)
        for (int col = -1; col <= 1; ++col)
            Tile(parent, atlas, kLeaves, {x + col * kTile, kTile * (4 + row)});
    Tile(parent, atlas, kLeaves, {x, kTile * 6});
}

// The empty sky before a world starts: a strip of ground with two trees, so the first thing
// a player sees already looks like the game.
GameObject* BuildLandscape(Transform* panel) {
    RectTransform* land = UiBuilder::MakeElement(panel, "landscape", Place::Fill());
    TexturePtr atlas = Texture::LoadAsset("textures/atlas.png");
    if (atlas) atlas->filter = FilterMode::Nearest;
    Transform* t = &land->transform();
    // Wide enough for any landscape screen; what lies past the edges is not seen.
    for (int i = -24; i < 24; ++i) {
        float x = (static_cast<float>(i) + 0.5f) * kTile;
        Tile(t, atlas, i % 7 == 3 ? kStone : kDirt, {x, 0});
        Tile(t, atlas, kGrassSide, {x, kTile});
    }
    Tree(t, atlas, -560.0f);
    Tree(t, atlas, 560.0f);
    return &land->gameObject();
}

GameObject* BuildName(Transform* panel, const std::string& name, Color ink, bool backdrop) {
    RectTransform* group = UiBuilder::MakeElement(panel, name, Place::Fill());
    Transform* t = &group->transform();
    if (backdrop) {
        // Over a running world the menu sits on a dimmed screen.
        auto* scrim = group->gameObject().AddComponent<Image>();
        scrim->color = Style::kScrim;
    }
    Text* title =
        UiBuilder::MakeText(t, "game_name", Place::At({0.5f, 1.0f}, {0, -14}, {kNameWidth, 112}),
                            "Blockyard", 96.0f, TextAnchor::MiddleCenter, ink);
    title->fontStyle = FontStyle::Bold;
    title->shadow = true;
    title->shadowOffset = {3, -3};
    title->shadowColor = backdrop ? Color{0, 0, 0, 0.6f} : Color{1, 1, 1, 0.45f};
    Text* tagline = UiBuilder::MakeText(
        t, "tagline", Place::At({0.5f, 1.0f}, {0, -124}, {kNameWidth, 36}),
        "Build a world, block by block", Style::kFontButton, TextAnchor::MiddleCenter, ink);
    tagline->color.a = 0.85f;
    return &group->gameObject();
}

// A card with a heading and a column of buttons; returns the column. On a narrow canvas the
// cards stand one above the other, `narrowY` from their middle.
Transform* BuildCard(Transform* panel, const std::string& name, const std::string& heading, float x,
                     float narrowY, NarrowLayout& layout) {
    Vector2 centre{x, kCardsY};
    Image* shadow = UiBuilder::MakePanelShadow(panel, "shadow", centre, kCardSize, 0.45f);
    Image* card = UiBuilder::MakePanel(panel, name, Place::At({0.5f, 0.5f}, centre, kCardSize));
    for (Image* part : {shadow, card}) {
        RectTransform* r = part->rectTransform();
        Vector2 at = r->anchoredPosition(), size = r->sizeDelta();
        layout.parts.push_back({r, at, size, {0.0f, at.y + narrowY}, size});
    }
    Transform* t = &card->transform();
    UiBuilder::MakeText(t, "heading", Place::Band(1, 56, -Style::kPadding * 0.5f), heading,
                        Style::kFontButton, TextAnchor::MiddleCenter, Style::kTextMuted)
        ->fontStyle = FontStyle::Bold;
    auto* column = UiBuilder::MakeColumn(
        t, "buttons", Place::Fill(Style::kPadding, Style::kPadding, Style::kPadding, 66));
    column->childControlWidth = true;
    // A card with fewer buttons keeps them in the middle rather than at the top.
    column->childAlignment = TextAnchor::MiddleCenter;
    return &column->transform();
}

Button* ColumnButton(Transform* column, const std::string& name, const std::string& label,
                     Icon icon, Color color) {
    return UiBuilder::MakeButton(column, name, Place::At({0.5f, 1}, {}, {0, Style::kButtonHeight}),
                                 label, icon, color);
}

// The shadows switch: its caption flips on the press, and the light with it.
GameObject* BuildShadowsSwitch(Transform* column, const Wiring& w) {
    Button* b =
        ColumnButton(column, "btn_shadows", "Shadows: on", Icon::Shadows, Style::kSecondary);
    GameObject& go = b->gameObject();
    auto* toggle = go.AddComponent<SteeringButtonToggleText>();
    toggle->is_pressed = true;  // built in its shadows-on look; Options turns it to the state
    toggle->text_pressed = "Shadows: on";
    toggle->text_released = "Shadows: off";
    Options* options = w.options;
    go.AddComponent<PointerDownTrigger>()->onPointerDown.AddListener(
        [options] { options->ToggleShadows(); });
    return &go;
}

// The settings screen and the menu scene (the levels and the rest of the app): their buttons
// sit in the title's top-left corner, away from the cards.
void BuildMenuLink(Transform* panel, ManageUI* ui) {
    constexpr Vector2 kSize{240, Style::kButtonHeight};
    UiBuilder::MakeButton(panel, "btn_settings",
                          Place::At({0, 1}, {Style::kPadding, -Style::kPadding}, kSize),
                          ShellText::Get("Settings"), Icon::None, Style::kSecondary)
        ->onClick.AddListener([ui] { ui->SetPanel("pnl_settings"); });
    if (!SceneManager::HasScene("menu")) return;
    auto* loader = panel->gameObject().AddComponent<LoadingScenes>();
    // Leaving a running world loses what was not saved: that is asked first.
    auto* asker = panel->gameObject().AddComponent<ConfirmPopup>();
    asker->confirmPfb = MakeConfirmPopupTemplate();
    UiBuilder::MakeButton(
        panel, "btn_menu",
        Place::At({0, 1}, {Style::kPadding, -2 * Style::kPadding - kSize.y}, kSize),
        ShellText::Get("Menu"), Icon::Menu, Style::kSecondary)
        ->onClick.AddListener([loader, asker] {
            if (GlobalVars::gamestate != GlobalVars::GAME_RUNNING) {
                loader->LoadScene("menu");
                return;
            }
            asker->ConfirmCall([loader] { loader->LoadScene("menu"); },
                               ShellText::Get("Leave this world? It is not saved."));
        });
}

}  // namespace

TitleParts BuildTitlePanel(Transform* canvas, const Wiring& w) {
    TitleParts out;
    RectTransform* panel = UiBuilder::MakeElement(canvas, "pnl_title", Place::Fill());
    Transform* t = &panel->transform();
    out.panel = t;

    auto* look = panel->gameObject().AddComponent<ShowByGameState>();
    look->while_ready = {BuildLandscape(t), BuildName(t, "name_over_sky", kInk, false)};
    look->while_running = {BuildName(t, "name_over_world", Style::kText, true)};
    // Three cards side by side where they fit, else one above the other.
    auto* arrange = panel->gameObject().AddComponent<NarrowLayout>();
    arrange->wide_width = 3 * kCardSize.x + 2 * kCardGap + 2 * Style::kPadding;
    // On a narrow canvas the game's name comes down from the corner buttons beside it.
    for (const char* path : {"name_over_sky/game_name", "name_over_sky/tagline",
                             "name_over_world/game_name", "name_over_world/tagline"}) {
        Transform* part = t->Find(path);
        auto* r = part ? part->gameObject().GetComponent<RectTransform>() : nullptr;
        if (!r) continue;
        Vector2 at = r->anchoredPosition();
        arrange->parts.push_back({r, at, r->sizeDelta(), {at.x, at.y - kNameDrop}, r->sizeDelta()});
    }
    // Under the cards, once there is a world to put a model into.
    const float belowCards = kCardSize.y * 0.5f + 20.0f + Style::kButtonHeight * 0.5f;
    GameObject* import = BuildImportButton(t, w, kCardsY - belowCards);
    look->while_running.push_back(import);
    if (auto* r = import->GetComponent<RectTransform>()) {
        Vector2 at = r->anchoredPosition();
        arrange->parts.push_back(
            {r, at, r->sizeDelta(), {at.x, at.y - (kCardSize.y + kCardGap)}, r->sizeDelta()});
    }

    float dx = kCardSize.x + kCardGap;
    float dy = kCardSize.y + kCardGap;
    GameCore* core = w.core;
    ManageUI* ui = w.ui;

    out.start_buttons = BuildCard(t, "card_play", "Play", -dx, dy, *arrange);
    // Once a world runs, going back to it comes first.
    Button* back = ColumnButton(out.start_buttons, "btn_backtogame", "Back to game", Icon::Play,
                                Style::kSuccess);
    back->onClick.AddListener([ui] { ui->SetPanel("pnl_running"); });
    back->gameObject().SetActive(false);  // until a world has started
    out.btn_backtogame = &back->gameObject();
    ColumnButton(out.start_buttons, "btn_new_world", "New world", Icon::Play, Style::kPrimary)
        ->onClick.AddListener([core, ui] {
            if (GlobalVars::gamestate == GlobalVars::GAME_RUNNING && WorldHasEdits())
                ui->SetPanel("pnl_new_world");
            else
                StartNewWorld(*core, *ui);
        });
    ColumnButton(out.start_buttons, "btn_howto", "How to play", Icon::None, Style::kSecondary)
        ->onClick.AddListener([ui] { ui->SetPanel("pnl_howto"); });

    // Worlds that do not start empty: the saved one, the shipped castle, the builder's.
    auto startWith = [core, ui](void (GameCore::*start)()) {
        return [core, ui, start] {
            (core->*start)();
            core->EnableBackToGameBtn();
            ui->SetPanel("pnl_running");
        };
    };
    out.worlds_buttons = BuildCard(t, "card_worlds", "Worlds", 0.0f, 0.0f, *arrange);
    Button* load = ColumnButton(out.worlds_buttons, "btn_load", "Load saved world", Icon::Load,
                                Style::kPrimary);
    load->onClick.AddListener(startWith(&GameCore::StartGameFromSave));
    out.btn_load = &load->gameObject();
    ColumnButton(out.worlds_buttons, "btn_structures", "Castle", Icon::None, Style::kSecondary)
        ->onClick.AddListener(startWith(&GameCore::StartWithStructures));
    ColumnButton(out.worlds_buttons, "btn_builder", "Builder's plot", Icon::None, Style::kSecondary)
        ->onClick.AddListener(startWith(&GameCore::StartWithCubesBuilder));

    out.settings_buttons = BuildCard(t, "card_settings", "Settings", dx, -dy, *arrange);
    out.shadows_switch = BuildShadowsSwitch(out.settings_buttons, w);
    ColumnButton(out.settings_buttons, "btn_reset", "Reset settings", Icon::None, Style::kSecondary)
        ->onClick.AddListener([ui] { ui->SetPanel("pnl_reset"); });
    ColumnButton(out.settings_buttons, "btn_quit", "Quit", Icon::Close, Style::kDanger)
        ->onClick.AddListener([ui] { ui->SetPanel("pnl_exit"); });
    BuildMenuLink(t, ui);
    return out;
}

}  // namespace by::game_ui
