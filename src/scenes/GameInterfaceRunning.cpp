#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/GameInterfaceParts.h"
#include "ui/CountFPS.h"
#include "ui/HideSaveEdit.h"
#include "ui/ManageUI.h"
#include "ui/StayOnTop.h"
#include "world/GameCore.h"

namespace by::game_ui {

namespace {
constexpr float kMargin = 16.0f;
constexpr Vector2 kRateSize{72.0f, 30.0f};
}  // namespace

Transform* BuildRunningPanel(Transform* canvas, const Wiring& w) {
    RectTransform* panel = UiBuilder::MakeElement(canvas, "pnl_running", Place::Fill());
    // The on-screen controls are added to this panel afterwards, their look area over all of
    // it: this group of the panel's own widgets lifts itself above them.
    RectTransform* top = UiBuilder::MakeElement(&panel->transform(), "running_top", Place::Fill());
    top->gameObject().AddComponent<StayOnTop>();
    Transform* t = &top->transform();

    ManageUI* ui = w.ui;
    float side = Style::kIconButton * 0.9f;
    Button* menu =
        UiBuilder::MakeButton(t, "btn_title", Place::At({0, 1}, {kMargin, -kMargin}, {side, side}),
                              "", Icon::Menu, Style::kControl);
    menu->onClick.AddListener([ui] { ui->SetPanel("pnl_title"); });
    GameCore* core = w.core;
    float step = side + Style::kSpacing;
    // Under the menu button: the row beside it holds the controls' mirror switch.
    Button* save = UiBuilder::MakeButton(
        t, "btn_save", Place::At({0, 1}, {kMargin, -kMargin - step}, {side, side}), "", Icon::Save,
        Style::kControl);
    save->onClick.AddListener([core] { core->SaveToPersistent(); });
    // The developer's save into the shipped structures, gone outside the development mode.
    Button* saveEdit = UiBuilder::MakeButton(
        t, "btn_save_edit", Place::At({0, 1}, {kMargin, -kMargin - 2 * step}, {side * 2.2f, side}),
        "Save asset", Icon::None, Style::kDanger);
    saveEdit->onClick.AddListener([core] { core->SaveEdit(); });
    saveEdit->gameObject().AddComponent<HideSaveEdit>();

    // The frame rate in the top-right corner, small and out of the way.
    Vector2 at{-kMargin - 40.0f, -kMargin};
    Text* rate = UiBuilder::MakeText(t, "fps", Place::At({1, 1}, at, kRateSize), "--",
                                     Style::kFontSmall, TextAnchor::MiddleRight, Style::kText);
    rate->fontStyle = FontStyle::Bold;
    rate->shadow = true;
    rate->gameObject().AddComponent<CountFPS>();
    Text* unit =
        UiBuilder::MakeText(t, "fps_unit", Place::At({1, 1}, {-kMargin, -kMargin}, {36, 30}), "fps",
                            Style::kFontSmall, TextAnchor::MiddleRight, Style::kText);
    unit->shadow = true;
    return &panel->transform();
}

}  // namespace by::game_ui
