#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace by {

// One advert controller of each kind lives through the run, whichever scene made it first: a
// later one removes its own object. Every controller's object survives scene changes. Returns
// whether self became the instance.
template <class T>
bool ClaimInstance(T* self, T*& instance) {
    bool first = instance == nullptr;
    if (first) {
        instance = self;
    } else if (instance != self) {
        Destroy(&self->gameObject());
    }
    DontDestroyOnLoad(&self->gameObject());
    return first;
}

}  // namespace by
