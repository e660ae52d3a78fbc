/*
 * Turns the first widget into a child path and resolves it again on each call; Navigator::Start
 * checks the result and falls back to reading order.
 */
#include "platform/ui/NavigationRoot.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ChildPath.h"
#include "platform/ui/Selectable.h"

namespace by {

NavigationRoot::NavigationRoot(const NavigationRoot& o)
    : Component(o), wrapAround(o.wrapAround), firstPath_(o.firstPath_) {}

Selectable* NavigationRoot::firstSelected() const {
    return ResolveChildPath<Selectable>(transform(), firstPath_);
}

void NavigationRoot::SetFirstSelected(Selectable* s) {
    firstPath_ = s ? ChildPathOf(transform(), &s->transform()) : "";
}

}  // namespace by
