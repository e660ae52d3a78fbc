/*
 * Builds the menu in code, in two layers. First an object named "Menu" receives the components
 * that do the work, and MenuParts carries pointers to those the screen needs. Then a canvas is
 * filled with the backdrop, the cards, the links and the music switch, whose buttons call those
 * components when clicked. The order matters: the components must exist before the buttons are
 * wired, and the hand cursors are added last because they go only to buttons already there. The
 * level button is a template, used here for the first button and by LevelsManager for the others.
 */
#include "scenes/MenuScene.h"
#include "scenes/Adverts.h"

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSound.h"
#include "scenes/Adverts.h"
#include "scenes/SettingsView.h"
#include "scenes/ShellPopups.h"
#include "shell/ApplySettings.h"
#include "shell/ConfirmPopup.h"
#include "shell/CursorHand.h"
#include "shell/ExitPopup.h"
#include "shell/HowToPlay.h"
#include "shell/LevelBtn.h"
#include "shell/LevelsManager.h"
#include "shell/Links.h"
#include "shell/LoadingScenes.h"
#include "shell/ManagerMenu.h"
#include "shell/MusicToggle.h"
#include "shell/RatePopup.h"
#include "shell/ShellText.h"

namespace by {

namespace {

constexpr Color kSky = Color::Hex(0x9cc9ee);
constexpr Color kGrass = Color::Hex(0x5DA130);
constexpr Color kDirt = Color::Hex(0x7A5230);
constexpr Color kInk = Color::Hex(0x1B2533);
// Both the grid's cell and the size of the button template's root, so a button fills its cell
// exactly.
constexpr Vector2 kLevelCell{132.0f, 132.0f};
constexpr float kMenuMusicVolume = 0.5f;

// Plain pointers that own nothing: the components belong to the "Menu" object. The click handlers
// keep copies of them, so that object has to live as long as the buttons do.
struct MenuParts {
    LoadingScenes* loader = nullptr;
    HowToPlay* howTo = nullptr;
    ManagerMenu* progress = nullptr;
    Links* links = nullptr;
    LevelsManager* levels = nullptr;
};

// Popups are given as templates, so nothing of them is on the screen yet. The returned pointers
// are all set, and the builders below use them without testing for null.
MenuParts BuildMenuCore() {
    GameObject* menu = GameObject::Create("Menu");
    MenuParts out;
    out.loader = menu->AddComponent<LoadingScenes>();
    menu->AddComponent<ExitPopup>()->exitPfb = MakeExitPopupTemplate();
    menu->AddComponent<ConfirmPopup>()->confirmPfb = MakeConfirmPopupTemplate();
    menu->AddComponent<RatePopup>()->ratePfb = MakeRatePopupTemplate();
    out.howTo = menu->AddComponent<HowToPlay>();
    out.howTo->pfb = MakeHowToPlayTemplate();
    out.progress = menu->AddComponent<ManagerMenu>();
    out.links = menu->AddComponent<Links>();
    out.levels = menu->AddComponent<LevelsManager>();
    menu->AddComponent<ApplySettings>();
    return out;
}

// Children made later are drawn over earlier ones, so the sky has to come first and this function
// has to run before the cards are added.
void BuildBackdrop(Transform* canvas) {
    UiBuilder::MakeElement(canvas, "sky", Place::Fill())
        ->gameObject()
        .AddComponent<Image>()
        ->color = kSky;
    Image* dirt = UiBuilder::MakeImage(canvas, "dirt", Place::Band(0, 60), nullptr, kDirt);
    dirt->raycastTarget = false;
    // The grass is 22 high and starts at 60, just where the dirt's 60 ends, so the two strips meet
    // without a gap. Change the dirt's height and this offset together.
    Image* grass = UiBuilder::MakeImage(canvas, "grass", Place::Band(0, 22, 60), nullptr, kGrass);
    grass->raycastTarget = false;
    Text* title =
        UiBuilder::MakeText(canvas, "game_name", Place::At({0.5f, 1.0f}, {0, -10}, {1000, 104}),
                            "Blockyard", 88.0f, TextAnchor::MiddleCenter, kInk);
    title->fontStyle = FontStyle::Bold;
    title->shadow = true;
    title->shadowOffset = {3, -3};
    title->shadowColor = Color{1, 1, 1, 0.45f};
}

// The padlock over a level not yet reached.
void BuildLock(Transform* button) {
    // The veil covers the whole button, so it and the parts of the padlock let clicks pass
    // through; otherwise they would catch the clicks meant for the button beneath.
    Image* veil = UiBuilder::MakePanel(button, "lock", Place::Fill(), Color::Hex(0x0A0F16, 0.72f));
    veil->raycastTarget = false;
    Transform* v = &veil->transform();
    // The shackle is a circle of 44 with a darker one of 26 on top, which leaves a ring 9 thick.
    // The body is drawn last: it reaches up to -12 + 23 = 11, while the ring spans -8 to 36, so
    // the ring's lower part is hidden and an arch remains.
    Image* shackle = UiBuilder::MakeImage(v, "shackle", Place::At({0.5f, 0.5f}, {0, 14}, {44, 44}),
                                          Icons::Get(UiShape::Circle), Style::kTextMuted);
    shackle->raycastTarget = false;
    Image* hole =
        UiBuilder::MakeImage(v, "shackle_hole", Place::At({0.5f, 0.5f}, {0, 14}, {26, 26}),
                             Icons::Get(UiShape::Circle), Color::Hex(0x1B2533));
    hole->raycastTarget = false;
    Image* body = UiBuilder::MakePanel(v, "body", Place::At({0.5f, 0.5f}, {0, -12}, {60, 46}),
                                       Style::kAccent);
    body->raycastTarget = false;
}

}  // namespace

// Anything added as a child must go in before BuildLock, because the lock has to stay the last
// child: it is then drawn over the label and keeps the place that the header promises. The "1" is
// just the text that a fresh button starts with.
Template MakeLevelButtonTemplate() {
    return Template("level_button", [](GameObject& root) {
        auto* rect = root.AddComponent<RectTransform>();
        rect->SetSizeDelta(kLevelCell);
        Transform* t = &root.transform();
        // The button's look on the root; the label and the lock as children, the lock last.
        auto* face = root.AddComponent<Image>();
        face->texture = Icons::Get(UiShape::Rounded);
        face->type = Image::Type::Sliced;
        float b = Icons::kRoundedBorder;
        face->border = {b, b, b, b};
        // Makes the drawn corner equal the style's radius whatever the texture's border: a border
        // of 16 with a radius of 8 would give 2 pixels per unit, and 16 / 2 is 8 again.
        face->pixelsPerUnit = b / Style::kCornerRadius;
        face->color = Style::kPrimary;
        auto* button = root.AddComponent<Button>();
        button->targetGraphic = face;
        Text* label = UiBuilder::MakeText(t, "Text", Place::Fill(), "1", 56.0f,
                                          TextAnchor::MiddleCenter, Style::kText);
        label->fontStyle = FontStyle::Bold;
        // Set in the template because AddHandCursors runs once, while the scene is built, and
        // can't reach level buttons that are made afterwards. If the picture is missing, the
        // button keeps the ordinary cursor.
        if (TexturePtr hand = Texture::LoadAsset("ui/cursor_hand.png"))
            root.AddComponent<CursorHand>()->cursorTexture = hand;
        auto* level = root.AddComponent<LevelBtn>();
        // The captured pointer stays valid for the handler, since LevelBtn and Button sit on the
        // same object and go together.
        button->onClick.AddListener([level] { level->Open(); });
        BuildLock(t);
    });
}

namespace {

Transform* BuildLevelsCard(Transform* canvas, LevelsManager* levels) {
    constexpr Vector2 kCard{620, 400};
    UiBuilder::MakePanelShadow(canvas, "levels_shadow", {150, 20}, kCard, 0.45f);
    Image* card =
        UiBuilder::MakePanel(canvas, "card_levels", Place::At({0.5f, 0.5f}, {150, 20}, kCard));
    Transform* t = &card->transform();
    UiBuilder::MakeText(t, "heading", Place::Band(1, 60, -Style::kPadding * 0.5f),
                        ShellText::Get("Levels"), Style::kFontTitle * 0.8f,
                        TextAnchor::MiddleCenter, Style::kText)
        ->fontStyle = FontStyle::Bold;
    // The 84 in place of the usual padding keeps the grid clear of the heading, which is 60 high.
    // Three cells in a row take 3 * 132 + 2 * 24 = 444 units of the card's 620.
    GridLayoutGroup* grid = UiBuilder::MakeGrid(
        t, "levels", Place::Fill(Style::kPadding, Style::kPadding, Style::kPadding, 84), kLevelCell,
        {24, 24});
    grid->childAlignment = TextAnchor::MiddleCenter;
    // The manager needs both the template and the parent to make its buttons, so they are set
    // while the scene is being built. The button added here has to come from the same template, or
    // it would differ from the rest.
    levels->levelBtnObj = MakeLevelButtonTemplate();
    levels->levelsTransform = &grid->transform();
    // The scene's own first button; the manager adds the others.
    Instantiate(levels->levelBtnObj, &grid->transform());
    return t;
}

// The width is left at 0 because the column sets it; outside a layout that controls widths such a
// button would have none. The English text is the key that ShellText looks up, so rewording it
// here also changes the key.
Button* MenuButton(Transform* column, const std::string& name, const std::string& english,
                   Icon icon, Color color) {
    return UiBuilder::MakeButton(column, name, Place::At({0.5f, 1}, {}, {0, Style::kButtonHeight}),
                                 ShellText::Get(english), icon, color);
}

void BuildMainButtons(Transform* canvas, const MenuParts& p) {
    constexpr Vector2 kCard{380, 400};
    UiBuilder::MakePanelShadow(canvas, "main_shadow", {-380, 20}, kCard, 0.45f);
    Image* card =
        UiBuilder::MakePanel(canvas, "card_main", Place::At({0.5f, 0.5f}, {-380, 20}, kCard));
    auto* column = UiBuilder::MakeColumn(
        &card->transform(), "buttons",
        Place::Fill(Style::kPadding, Style::kPadding, Style::kPadding, Style::kPadding));
    column->childControlWidth = true;
    column->childAlignment = TextAnchor::MiddleCenter;
    Transform* c = &column->transform();
    // The handlers below capture copies of the single pointers, not p. The parts are a local of
    // BuildMenuScene and are gone by the time somebody clicks, so a captured reference would
    // dangle.
    LoadingScenes* loader = p.loader;
    MenuButton(c, "btn_world", "World", Icon::Play, Style::kSuccess)->onClick.AddListener([loader] {
        loader->LoadScene("game");
    });
    HowToPlay* howTo = p.howTo;
    MenuButton(c, "btn_howto", "How to play", Icon::None, Style::kSecondary)
        ->onClick.AddListener([howTo] { howTo->OpenHowToPlay(); });
    MenuButton(c, "btn_settings", "Settings", Icon::None, Style::kSecondary)
        ->onClick.AddListener([] {
            // The popup is known by its name: while one is open, another click does nothing. The
            // name must be set right after the popup is made, or this test would not find it and
            // clicks would stack up copies.
            if (GameObject::Find("CanvasSettings")) return;
            Instantiate(MakeSettingsPopupTemplate())->SetName("CanvasSettings");
        });
    ManagerMenu* progress = p.progress;
    MenuButton(c, "btn_reset_stats", "Reset progress", Icon::Delete, Style::kSecondary)
        ->onClick.AddListener([progress] { progress->ResetStats(); });
}

void BuildLinks(Transform* canvas, Links* links) {
    auto* row = UiBuilder::MakeRow(canvas, "links", Place::At({0.5f, 0}, {0, 96}, {1000, 60}),
                                   Style::kSpacing);
    row->childControlWidth = true;
    row->childControlHeight = true;
    Transform* r = &row->transform();
    // Used only while the row is being built. It returns the button so that each call can attach
    // its own handler, and those handlers capture the links pointer by value. The width of 0 is
    // again left to the layout.
    auto link = [r](const std::string& name, const std::string& english, Color color) {
        return UiBuilder::MakeButton(r, name, Place::At({0, 0.5f}, {}, {0, 60}),
                                     ShellText::Get(english), Icon::None, color);
    };
    link("btn_rate", "Rate", Style::kAccent)->onClick.AddListener([links] { links->Rate(); });
    link("btn_more_games", "More games", Style::kSecondary)->onClick.AddListener([links] {
        links->MoreGamesLink();
    });
    link("btn_website", "Website", Style::kSecondary)->onClick.AddListener([links] {
        links->WebsiteLink();
    });
    link("btn_privacy", "Privacy policy", Style::kSecondary)->onClick.AddListener([links] {
        links->PrivacyPolicyLink();
    });
}

void BuildMusicSwitch(Transform* canvas) {
    Button* b = UiBuilder::MakeButton(canvas, "btn_music",
                                      Place::At({1, 1}, {-Style::kPadding, -Style::kPadding},
                                                {Style::kIconButton, Style::kIconButton}),
                                      "", Icon::MusicOn, Style::kSecondary);
    GameObject& go = b->gameObject();
    // The music plays from the button's own object, where MusicToggle sits as well. A spatial
    // blend of 0 makes it plain stereo, equally loud wherever the listener is, and the music
    // channel keeps it apart from the other sounds.
    auto* source = go.AddComponent<AudioSource>();
    source->clip = AudioClip::StreamAsset("sounds/music_menu.ogg");
    source->loop = true;
    source->spatialBlend = 0.0f;
    source->channel = AudioChannel::Music;
    source->volume = kMenuMusicVolume;
    auto* toggle = go.AddComponent<MusicToggle>();
    // The crossed-out picture belongs to the pressed state and the plain one to the released
    // state. The button is made with the plain one to begin with.
    toggle->image_pressed = Icons::Get(Icon::MusicOff);
    toggle->image_released = Icons::Get(Icon::MusicOn);
    // The picture that changes is the button's icon, not its face.
    if (Transform* icon = go.transform().Find("Icon"))
        toggle->image = icon->gameObject().GetComponent<Image>();
}

// A pointing hand over everything that takes a click, for mouse players.
void AddHandCursors(GameObject& root) {
    TexturePtr hand = Texture::LoadAsset("ui/cursor_hand.png");
    if (!hand) return;
    // The true takes in inactive objects too, so hidden buttons are covered. Those that already
    // have the component, such as the first level button, are skipped and so don't get a second
    // one.
    for (Button* b : root.GetComponentsInChildren<Button>(true))
        if (!b->gameObject().GetComponent<CursorHand>())
            b->gameObject().AddComponent<CursorHand>()->cursorTexture = hand;
}

}  // namespace

void BuildMenuScene(Scene& scene) {
    UiSound::click = AudioClip::LoadAsset("sounds/ui_click.ogg");
    MenuParts parts = BuildMenuCore();
    GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
    Transform* t = &canvas->transform();
    BuildBackdrop(t);
    BuildLevelsCard(t, parts.levels);
    BuildMainButtons(t, parts);
    BuildLinks(t, parts.links);
    BuildMusicSwitch(t);
    AddBanner(scene);
    // Top left: the music switch has the top right.
    AddPrivacyButton(t, Place::At({0, 1}, {20, -20}, {260, 64}));
    // Has to stay after everything that puts buttons on the canvas.
    AddHandCursors(*canvas);
}

}  // namespace by
