/*
 * Keeps one selected widget and turns each frame's key and stick state into a selection, a move, a
 * tab step or a submit. Process first repairs the selection, then handles direction or Tab, then
 * submit, so the later steps start from a widget that can be used. Candidates are gathered afresh
 * from the scope whenever they are needed, and NavigationSearch chooses among their screen
 * rectangles. The raw pointers selected_ and scope_ are set through RectTransform::Tracked, and
 * Forget clears them when an object goes away.
 */
#include "platform/ui/Navigator.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/NavigationRoot.h"
#include "platform/ui/NavigationSearch.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace by {

namespace {

Selectable* SelectableOf(GameObject* go) {
    return go ? go->GetComponent<Selectable>() : nullptr;
}

// The single test for a widget that can hold the selection. Passing it also guarantees a
// RectTransform, which ScreenRectOf dereferences without checking.
bool Navigable(const Selectable* s) {
    if (!s || s->destroyed() || s->gameObject().destroyed() || !s->isActiveAndEnabled())
        return false;
    if (!s->navigable || !s->IsInteractable()) return false;
    const RectTransform* rt = s->gameObject().GetComponent<RectTransform>();
    if (!rt) return false;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return false;
    const Canvas* canvas = rt->canvas();
    return canvas && canvas->enabled();
}

Rect ScreenRectOf(const Selectable* s) {
    return s->gameObject().GetComponent<RectTransform>()->screenRect();
}

std::vector<Rect> RectsOf(const std::vector<Selectable*>& v) {
    std::vector<Rect> rects;
    rects.reserve(v.size());
    for (const Selectable* s : v) rects.push_back(ScreenRectOf(s));
    return rects;
}

int IndexOf(const std::vector<Selectable*>& v, const Selectable* s) {
    auto it = std::find(v.begin(), v.end(), s);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

// The search starts at the object itself, so a root on the widget's own object counts. Disabled
// roots are passed over in favour of one higher up.
NavigationRoot* EnabledRootAbove(GameObject* go) {
    for (Transform* t = &go->transform(); t; t = t->parent())
        for (NavigationRoot* r : t->gameObject().GetComponents<NavigationRoot>())
            if (r->isActiveAndEnabled()) return r;
    return nullptr;
}

struct DirectionKey {
    KeyCode key;
    MoveDirection dir;
};
constexpr DirectionKey kDirectionKeys[] = {
    {KeyCode::UpArrow, MoveDirection::Up},
    {KeyCode::DownArrow, MoveDirection::Down},
    {KeyCode::LeftArrow, MoveDirection::Left},
    {KeyCode::RightArrow, MoveDirection::Right},
    {KeyCode::GamepadDPadUp, MoveDirection::Up},
    {KeyCode::GamepadDPadDown, MoveDirection::Down},
    {KeyCode::GamepadDPadLeft, MoveDirection::Left},
    {KeyCode::GamepadDPadRight, MoveDirection::Right},
};
constexpr KeyCode kSubmitKeys[] = {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space,
                                   KeyCode::GamepadSouth};

}  // namespace

void Navigator::Process() {
    KeepSelectionValid();
    MoveDirection dir = ReadDirection();
    int tab = 0;
    if (Input::GetKeyDown(KeyCode::Tab))
        tab = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift) ? -1 : 1;
    // One key press does one thing: with nothing selected it selects, with the focus hidden it
    // only shows it, and only after that does it move. A direction takes precedence over Tab in
    // the same frame.
    if (dir != MoveDirection::None || tab != 0) {
        if (!selected_)
            Start();
        else if (!focusVisible_)
            focusVisible_ = true;  // the first key shows where the focus is
        else if (dir != MoveDirection::None)
            Move(dir);
        else
            Tab(tab);
    }
    bool submit = std::any_of(std::begin(kSubmitKeys), std::end(kSubmitKeys),
                              [](KeyCode k) { return Input::GetKeyDown(k); });
    // Tests selected_ again because the step above may have selected a widget or, through a move
    // handler, cleared it.
    if (submit && selected_) {
        focusVisible_ = true;
        ExecuteEvents::Execute<ISubmitHandler>(selected_, [](ISubmitHandler& h) { h.OnSubmit(); });
    }
}

MoveDirection Navigator::ReadDirection() {
    MoveDirection pressed = MoveDirection::None, heldNow = MoveDirection::None;
    for (const DirectionKey& k : kDirectionKeys) {
        // If several keys go down in one frame the last in the table wins, whereas for held keys
        // the first one wins.
        if (Input::GetKeyDown(k.key)) pressed = k.dir;
        if (heldNow == MoveDirection::None && Input::GetKey(k.key)) heldNow = k.dir;
    }
    bool stick = false;
    // The stick is read only while no direction key is held, so keys override it.
    if (heldNow == MoveDirection::None) {
        heldNow = NavigationSearch::FromVector(Input::leftStick(), kStickThreshold);
        stick = heldNow != MoveDirection::None;
    }
    if (pressed != MoveDirection::None) {
        held_ = pressed;
        repeatIn_ = kRepeatDelay;
        return pressed;
    }
    if (heldNow != held_) {
        // A stick pushed a new way moves at once; a key still held after another was let go
        // waits for its repeat.
        held_ = heldNow;
        repeatIn_ = kRepeatDelay;
        return stick ? heldNow : MoveDirection::None;
    }
    if (held_ == MoveDirection::None) return MoveDirection::None;
    repeatIn_ -= Time::unscaledDeltaTime;
    if (repeatIn_ > 0) return MoveDirection::None;
    // Adding the interval keeps the overshoot, so the average rate holds: 0.02 left minus a 0.05
    // frame gives -0.03, and the next repeat comes in 0.09. After a 0.3 frame the sum is still
    // negative and the wait restarts at 0.12.
    repeatIn_ += kRepeatInterval;
    if (repeatIn_ <= 0) repeatIn_ = kRepeatInterval;  // a long frame moves once, not many times
    return held_;
}

// While the selection is usable, its centre and scope are refreshed each frame. They are what
// remains to find a replacement once the widget is hidden, disabled or destroyed.
void Navigator::KeepSelectionValid() {
    if (selected_ && Navigable(SelectableOf(selected_))) {
        lastCentre_ = ScreenRectOf(SelectableOf(selected_)).center();
        scope_ = RectTransform::Tracked(ScopeOf(selected_));
        lost_ = false;
        return;
    }
    if (selected_) lost_ = true;
    selected_ = nullptr;
    // Without lost_ an empty selection stays empty, so one cleared through Select(nullptr) is not
    // replaced by a neighbour.
    if (!lost_) return;
    lost_ = false;
    if (!scope_ || !scope_->activeInHierarchy()) {
        scope_ = nullptr;
        return;
    }
    std::vector<Selectable*> candidates = Candidates(scope_);
    int i = NavigationSearch::Nearest(lastCentre_, RectsOf(candidates));
    if (i < 0) {
        scope_ = nullptr;
        return;
    }
    Select(&candidates[i]->gameObject());
}

bool Navigator::Start() {
    NavigationRoot* root = ShownRoot();
    if (!root) return false;
    std::vector<Selectable*> candidates = Candidates(&root->gameObject());
    Selectable* first = root->firstSelected();
    // The root's first widget may be null or unusable at the moment; then reading order decides.
    // The front element exists because ShownRoot skips roots without candidates.
    if (IndexOf(candidates, first) < 0)
        first = candidates[NavigationSearch::ReadingOrder(RectsOf(candidates)).front()];
    Select(&first->gameObject());
    focusVisible_ = true;
    return true;
}

void Navigator::Move(MoveDirection d) {
    MoveEventData e;
    e.moveDir = d;
    // The selected object's own handler goes first and can use the move up. It may also change the
    // selection, so everything below reads selected_ and scope_ afresh.
    ExecuteEvents::Execute<IMoveHandler>(selected_, [&e](IMoveHandler& h) { h.OnMove(e); });
    // A receiver may have used the move, or closed its menu.
    if (e.used || !selected_ || !scope_) return;
    std::vector<Selectable*> candidates = Candidates(scope_);
    Selectable* self = SelectableOf(selected_);
    int selfIndex = IndexOf(candidates, self);
    if (selfIndex < 0) return;
    NavigationRoot* root = scope_->GetComponent<NavigationRoot>();
    bool wrap = root && root->isActiveAndEnabled() && root->wrapAround;
    std::vector<Rect> rects = RectsOf(candidates);
    int i = NavigationSearch::InDirection(rects[selfIndex], rects, d, wrap, selfIndex);
    if (i >= 0) Select(&candidates[i]->gameObject());
}

void Navigator::Tab(int step) {
    if (!scope_) return;
    std::vector<Selectable*> candidates = Candidates(scope_);
    if (candidates.empty()) return;
    std::vector<int> order = NavigationSearch::ReadingOrder(RectsOf(candidates));
    int n = static_cast<int>(order.size());
    int self = IndexOf(candidates, SelectableOf(selected_));
    auto at = std::find(order.begin(), order.end(), self);
    // A selection missing from the order starts at -step, so the sum is 0 and either direction
    // lands on the first widget.
    int pos = at == order.end() ? -step : static_cast<int>(at - order.begin());
    // The double modulo keeps the index in range for backward steps: with 5 widgets, position 0
    // and step -1, -1 % 5 is -1, plus 5 is 4, the last one.
    Select(&candidates[order[((pos + step) % n + n) % n]]->gameObject());
}

void Navigator::Select(GameObject* go) {
    // Tracked yields null for a null or destroyed object and for one without a RectTransform, so
    // passing any of these clears the selection.
    selected_ = RectTransform::Tracked(go);
    lost_ = false;
    if (!selected_) return;
    scope_ = RectTransform::Tracked(ScopeOf(selected_));
    if (const RectTransform* rt = selected_->GetComponent<RectTransform>())
        lastCentre_ = rt->screenRect().center();
}

void Navigator::PointerPressed(GameObject* hit) {
    focusVisible_ = false;
    GameObject* widget = ExecuteEvents::GetEventHandler<Selectable>(hit);
    // A press outside usable widgets of an enabled root leaves the selection as it was; only the
    // focus is hidden.
    if (widget && Navigable(SelectableOf(widget)) && EnabledRootAbove(widget)) Select(widget);
}

bool Navigator::TakesKeys() const {
    if (selected_ && Navigable(SelectableOf(selected_))) return true;
    return ShownRoot() != nullptr;
}

// Drops pointers to an object that is going away. Setting lost_ lets the next Process choose the
// nearest widget, provided the scope survives.
void Navigator::Forget(const GameObject* go) {
    if (selected_ == go) {
        selected_ = nullptr;
        lost_ = true;
    }
    if (scope_ == go) scope_ = nullptr;
}

// Falls back to the outermost canvas when no enabled root lies above, and to null when there is no
// canvas either.
GameObject* Navigator::ScopeOf(GameObject* go) const {
    if (NavigationRoot* r = EnabledRootAbove(go)) return &r->gameObject();
    const RectTransform* rt = go->GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    return canvas ? &canvas->gameObject() : nullptr;
}

std::vector<Selectable*> Navigator::Candidates(GameObject* scope) const {
    std::vector<Selectable*> out;
    if (!scope || !scope->activeInHierarchy()) return out;
    for (Selectable* s : scope->GetComponentsInChildren<Selectable>())
        if (Navigable(s)) out.push_back(s);
    return out;
}

NavigationRoot* Navigator::ShownRoot() const {
    NavigationRoot* best = nullptr;
    int bestOrder = 0;
    for (NavigationRoot* r : FindObjectsOfType<NavigationRoot>()) {
        // A root counts only while it holds a usable widget, so an empty panel neither takes keys
        // nor hides a usable root beneath it.
        if (!r->isActiveAndEnabled() || Candidates(&r->gameObject()).empty()) continue;
        const RectTransform* rt = r->gameObject().GetComponent<RectTransform>();
        const Canvas* canvas = rt ? rt->canvas() : nullptr;
        int order = canvas ? canvas->sortingOrder : 0;
        // The highest canvas wins; on one canvas the root made last, which lies on top.
        if (!best || order >= bestOrder) {
            best = r;
            bestOrder = order;
        }
    }
    return best;
}

}  // namespace by
