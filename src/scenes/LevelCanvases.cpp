/*
 * Describes the three screens of an arcade level (ready, running and game over) as templates for
 * Canvases. MakeCanvasTemplates stores builder functions, and a screen's objects come into being
 * when its template is instantiated. Each builder starts with CanvasRoot, lays out labels, panels
 * and buttons through the small helpers, and attaches the Display components that keep the texts
 * current. Texts such as "0" are therefore starting values. The ready and game over cards sort
 * above the running display.
 */
#include <string>

#include "arcade/BasicButtonActions.h"
#include "arcade/CanvasUI.h"
#include "arcade/Canvases.h"
#include "arcade/CountRocksPB.h"
#include "arcade/DisplayBonus.h"
#include "arcade/DisplayFinalScore.h"
#include "arcade/DisplayHiScore.h"
#include "arcade/DisplayHiScoreMessage.h"
#include "arcade/DisplayLevelGoal.h"
#include "arcade/DisplayRockCount.h"
#include "arcade/DisplayScore.h"
#include "arcade/FadeOut.h"
#include "arcade/ProgressBar.h"
#include "arcade/SubmitKeyPress.h"
#include "platform/anim/Animator.h"
#include "platform/anim/LabelPop.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/Adverts.h"
#include "scenes/LevelParts.h"
#include "scenes/LevelSettings.h"

namespace by::level_parts {

namespace {

constexpr Color kGold = Color::Hex(0xF7C948);
constexpr Color kBonus = Color::Hex(0xFF8A2B);
// What fraction of the limit sounds the alarm and turns the gauge's end red.
constexpr float kAlarmAt = 0.8f;

// The root of a canvas template: a screen canvas scaling from the reference size.
Transform* CanvasRoot(GameObject& root, int sortingOrder) {
    // A template hands over a bare root, so the canvas parts are added here by hand. The scaler
    // uses the shared Style values, which keeps these screens at the same scale as the rest of the
    // interface.
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = root.AddComponent<CanvasScaler>();
    scaler->referenceResolution = Style::kReferenceResolution;
    scaler->matchWidthOrHeight = Style::kMatchWidthOrHeight;
    return &root.transform();
}

// Centred text with a shadow, which keeps it readable where it lies straight over the scene.
// Callers that want another alignment use UiBuilder::MakeText themselves.
Text* Label(Transform* parent, const std::string& name, const Place& place, const std::string& text,
            float size, Color color = Style::kText, bool bold = false) {
    Text* t = UiBuilder::MakeText(parent, name, place, text, size, TextAnchor::MiddleCenter, color);
    t->shadow = true;
    if (bold) t->fontStyle = FontStyle::Bold;
    return t;
}

// A dimmed screen with a card at an offset from the middle; returns the card. The scene
// shows through the scrim: on the ready screen the bulldozer waits beside the card.
Transform* Card(Transform* canvas, Vector2 size, float dim, float offsetX = 0.0f) {
    Color shade = Style::kScrim;
    // The style's scrim colour is kept and its opacity replaced: 0.15 leaves the scene clear
    // behind the ready card, 0.45 darkens it behind the game over card.
    shade.a = dim;
    auto* scrim = UiBuilder::MakeImage(canvas, "scrim", Place::Fill(), nullptr, shade);
    // The scrim covers the whole canvas and takes the clicks that miss the card, so they don't
    // reach controls on canvases sorted below.
    scrim->raycastTarget = true;
    // The order of creation is the drawing order: scrim, then shadow, then card. The shadow needs
    // the card's offset and size to line up with it.
    UiBuilder::MakePanelShadow(canvas, "shadow", {offsetX, 0}, size, 0.45f);
    return &UiBuilder::MakePanel(canvas, "card", Place::At({0.5f, 0.5f}, {offsetX, 0}, size))
                ->transform();
}

// The position is measured from the bottom middle of the parent, so a positive y lifts the button
// off the card's lower edge.
Button* MainButton(Transform* parent, const std::string& name, const std::string& label, Icon icon,
                   Color color, Vector2 at, float width) {
    Button* b = UiBuilder::MakeButton(parent, name, Place::At({0.5f, 0.0f}, at, {width, 72.0f}),
                                      label, icon, color);
    return b;
}

void BuildReady(GameObject& root, int level) {
    // Levels count from 1 and the table from 0, so level 3 reads entry 2. The level must lie
    // between 1 and the table's length, as the index isn't checked.
    const auto& settings = level_settings::kLevels[static_cast<size_t>(level - 1)];
    Transform* canvas = CanvasRoot(root, 10);
    // The card is 540 wide and moved 360 to the left, so it spans -630 to -90 from the middle and
    // leaves the right half of the view open.
    Transform* card = Card(canvas, {540.0f, 470.0f}, 0.15f, -360.0f);
    Label(card, "title", Place::Band(1, 80, -22), "Level " + std::to_string(level), 60.0f,
          Style::kText, true);
    Label(card, "tagline", Place::Band(1, 36, -104), settings.tagline, Style::kFontBody,
          Style::kTextMuted);
    // Created empty, as the wording belongs to DisplayLevelGoal.
    Text* goal = Label(card, "target", Place::Band(1, 40, -160), "", Style::kFontButton, kGold);
    goal->gameObject().AddComponent<DisplayLevelGoal>();
    Label(card, "best_caption", Place::At({0.5f, 1.0f}, {-70, -222}, {200, 40}), "Best score",
          Style::kFontBody, Style::kTextMuted);
    Text* best = Label(card, "best", Place::At({0.5f, 1.0f}, {90, -222}, {140, 40}), "0",
                       Style::kFontTitle, Style::kText, true);
    best->gameObject().AddComponent<DisplayHiScore>();
    Button* start =
        MainButton(card, "btn_start", "Start", Icon::Play, Style::kSuccess, {0, 96}, 300.0f);
    start->onClick.AddListener([] { BasicButtonActions::StartGame(); });
    // Ties the submit key to this button, so the keyboard and the click share one listener.
    start->gameObject().AddComponent<SubmitKeyPress>();
    // The bytes C2 B7 are a middle dot in UTF-8. The space after each is needed: a hex escape runs
    // on through hex digits, so the E of "Enter" or "Esc" would otherwise become part of it.
    Label(card, "keys", Place::Band(0, 36, 32),
          "Arrows or W A S D drive \xC2\xB7 Enter starts \xC2\xB7 Esc leaves", Style::kFontSmall,
          Style::kTextMuted);
}

// A label that pops in on the trigger "start" and stays until the next pop.
Text* PopLabel(Transform* parent, const std::string& name, const Place& place,
               const std::string& text, float size, Color color) {
    Text* t = Label(parent, name, place, text, size, color, true);
    t->shadowOffset = {3, -3};
    // The animator plays the pop, so whoever shows the label fires the trigger instead of setting
    // its size.
    t->gameObject().AddComponent<Animator>(LabelPop::Controller(true));
    return t;
}

// Builds the rock gauge at the top middle: a track holding the alarm zone and the fill, with the
// caption and the count beside it as separate texts. The counting, the bar and the alarm sound all
// live on the track's object.
void BuildGauge(Transform* canvas) {
    constexpr Vector2 kSize{440.0f, 26.0f};
    Label(canvas, "gauge_caption", Place::At({0.5f, 1.0f}, {0, -18}, {440, 30}),
          "Rocks on the platform", Style::kFontSmall, Style::kText);
    // The track reaches 220 to the right of the middle. The count is centred at 220 + 62 = 282 and
    // 100 wide, so its text begins at 232, 12 units past the track.
    Text* count = UiBuilder::MakeText(
        canvas, "rock_count", Place::At({0.5f, 1.0f}, {kSize.x * 0.5f + 62, -52}, {100, 30}),
        "0 / 0", Style::kFontSmall, TextAnchor::MiddleLeft);
    count->shadow = true;
    count->gameObject().AddComponent<DisplayRockCount>();
    Image* track = UiBuilder::MakePanel(canvas, "gauge", Place::At({0.5f, 1.0f}, {0, -52}, kSize),
                                        Style::kTrack);
    Transform* t = &track->transform();
    // The alarm zone: the last part of the gauge, tinted red.
    RectTransform* zone = UiBuilder::MakeElement(t, "alarm_zone", Place::Fill());
    // Anchored from 0.8 to 1, the zone covers the last fifth of the track, 88 of its 440 units.
    // The bar isn't given the number itself, just this rectangle through excessRt.
    zone->SetAnchors({kAlarmAt, 0.0f}, {1.0f, 1.0f});
    auto* zoneLook = zone->gameObject().AddComponent<Image>();
    zoneLook->color = Color::Hex(0xC8413A, 0.45f);
    zoneLook->raycastTarget = false;
    // Made after the zone, so the fill is drawn over the red as it grows into it.
    Image* fill = UiBuilder::MakeImage(t, "fill", Place::Fill(), nullptr, Style::kAccent);
    fill->raycastTarget = false;
    // Both anchors start at the left edge, so the gauge begins with no width and the track's full
    // height.
    fill->rectTransform()->SetAnchors({0, 0}, {0, 1});
    // The count first, so the gauge shows this frame's rocks.
    track->gameObject().AddComponent<CountRocksPB>();
    auto* bar = track->gameObject().AddComponent<ProgressBar>();
    bar->rt = fill->rectTransform();
    bar->excessRt = zone;
    auto* alarm = track->gameObject().AddComponent<AudioSource>();
    alarm->clip = AudioClip::LoadAsset("sounds/arcade_alarm_loop.ogg");
    alarm->loop = true;
    // The loop must stay silent when the canvas appears. The bar receives the source and decides
    // when it sounds.
    alarm->playOnAwake = false;
    alarm->volume = 0.6f;
    bar->alarmSound = alarm;
}

// Sorted at 5, below the cards at 10, so a card's scrim also dims the score and the gauge.
void BuildRunning(GameObject& root) {
    Transform* canvas = CanvasRoot(root, 5);
    Image* box =
        UiBuilder::MakePanel(canvas, "score_box", Place::At({0, 1}, {24, -20}, {190, 104}));
    Transform* b = &box->transform();
    Label(b, "score_caption", Place::Band(1, 30, -8), "SCORE", Style::kFontSmall, Style::kTextMuted,
          true);
    Text* score = Label(b, "score", Place::Band(0, 64, 6), "0", 52.0f, Style::kText, true);
    score->gameObject().AddComponent<DisplayScore>();
    BuildGauge(canvas);
    Text* bonus = PopLabel(canvas, "bonus", Place::At({0.5f, 0.5f}, {0, 150}, {700, 100}), "combo",
                           80.0f, kBonus);
    bonus->gameObject().AddComponent<DisplayBonus>();
    Text* record = PopLabel(canvas, "record", Place::At({0.5f, 1.0f}, {0, -112}, {600, 56}),
                            "New record!", 44.0f, kGold);
    // The sound is handed to the component that announces the record, so the text and the sound
    // have one trigger.
    record->gameObject().AddComponent<DisplayHiScoreMessage>()->sndHiScore =
        AudioClip::LoadAsset("sounds/arcade_record.ogg");
    Text* hint = Label(canvas, "hint", Place::At({0.5f, 0.0f}, {0, 40}, {700, 44}),
                       "Push the rocks off the edge!", Style::kFontTitle, Style::kText, true);
    hint->gameObject().AddComponent<FadeOut>()->time = 4.0f;
}

// Uses the same card layout as the ready screen, with the reward offer beside it.
void BuildGameOver(GameObject& root, int level) {
    Transform* canvas = CanvasRoot(root, 10);
    // The card keeps to the left of the rewarded continue beside it.
    Transform* card = Card(canvas, {620.0f, 500.0f}, 0.45f, -220.0f);
    // The offer is centred at 340 and 420 wide, so it spans 130 to 550. The card, 620 wide at
    // -220, ends at 90, which leaves 40 units between them. Widening either means moving the
    // other.
    AddRewardOffer(canvas, Place::At({0.5f, 0.5f}, {340.0f, 0.0f}, {420.0f, 182.0f}));
    Label(card, "title", Place::Band(1, 80, -20), "Game over", 60.0f, Style::kText, true);
    Label(card, "score_caption", Place::Band(1, 30, -100), "Your score", Style::kFontBody,
          Style::kTextMuted);
    Text* final =
        Label(card, "final_score", Place::Band(1, 90, -126), "0", 84.0f, Style::kText, true);
    auto* show = final->gameObject().AddComponent<DisplayFinalScore>();
    Image* badge = UiBuilder::MakePanel(card, "record_badge",
                                        Place::At({0.5f, 1.0f}, {210, -170}, {150, 40}), kGold);
    // Label always turns the shadow on. It is turned off again here, as the text lies on a plain
    // gold badge.
    Label(&badge->transform(), "Text", Place::Fill(), "New record!", Style::kFontSmall,
          Style::kTextOnAccent, true)
        ->shadow = false;
    // The component gets the badge's whole object, so the panel and its text are shown or hidden
    // together.
    show->hiScoreObject = &badge->gameObject();
    Label(card, "best_caption", Place::At({0.5f, 1.0f}, {-70, -252}, {200, 40}), "Best score",
          Style::kFontBody, Style::kTextMuted);
    Text* best = Label(card, "best", Place::At({0.5f, 1.0f}, {90, -252}, {140, 40}), "0",
                       Style::kFontTitle, Style::kText, true);
    best->gameObject().AddComponent<DisplayHiScore>();
    Text* goal =
        Label(card, "level_result", Place::Band(1, 40, -300), "", Style::kFontButton, kGold);
    // The same component serves the ready screen, and this flag tells it that it now stands on the
    // game over card.
    goal->gameObject().AddComponent<DisplayLevelGoal>()->at_game_over = true;
    // The two buttons are 240 wide and centred at -130 and 130, which leaves 20 units between
    // them.
    Button* restart = MainButton(card, "btn_restart", "Play again", Icon::Undo, Style::kPrimary,
                                 {-130, 40}, 240.0f);
    restart->onClick.AddListener([] { CanvasUI::RestartGame(); });
    // Placed on the restart button and not on the leave button, so the submit key plays again.
    restart->gameObject().AddComponent<SubmitKeyPress>();
    Button* leave =
        MainButton(card, "btn_leave", "Leave", Icon::Close, Style::kSecondary, {130, 40}, 240.0f);
    leave->onClick.AddListener([] { SceneManager::LoadScene("menu"); });
    (void)level;
}

}  // namespace

// The level is captured by value because the builders run later, after this call has returned. The
// running screen is the same for every level and takes none.
void MakeCanvasTemplates(Canvases& canvases, int level) {
    canvases.pfbReady =
        Template("ReadyCanvas", [level](GameObject& root) { BuildReady(root, level); });
    canvases.pfbRunning = Template("RunningCanvas", [](GameObject& root) { BuildRunning(root); });
    canvases.pfbGameOver =
        Template("GameOverCanvas", [level](GameObject& root) { BuildGameOver(root, level); });
}

}  // namespace by::level_parts
