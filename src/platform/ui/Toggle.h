#pragma once
#include <memory>
#include <string>

#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace by {

class Graphic;
class ToggleGroup;

// A checkbox or switch: on or off, flipped by a tap, a click or a submit key while it is
// interactable. Its graphic (a check mark, a switch's lit track) shows with the graphics below
// it only while on, its offGraphic (a switch's knob at the off side) only while off; both
// must be on or below the toggle. In a ToggleGroup it is one of a set of radio buttons.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    Toggle() = default;
    // A copy keeps its looks and value. It joins the group on its own parents when the
    // original's group was on the original's parents (a copied row of radio buttons stays
    // one set), and no group otherwise; listeners added at run time stay with the original.
    Toggle(const Toggle& o);
    ~Toggle() override;

    Graphic* graphic = nullptr;
    Graphic* offGraphic = nullptr;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Listeners hear of a change. Turning off the one toggle that is on in a group that does
    // not allow switching off is refused.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return group_; }
    // Joins a group (null leaves it). Joining while on turns the others of the group off.
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit() override;
    void OnEnable() override;
    void OnDestroy() override;
    void RefreshLook() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void Flip();
    Graphic* onGraphic() const;
    Graphic* offGraphicResolved() const;

    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
    bool groupFromParents_ = false;  // a copy looks its group up once it is in place
    std::string graphicPath_, offGraphicPath_;
};

}  // namespace by
