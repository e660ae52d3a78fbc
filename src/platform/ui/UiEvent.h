#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace by {

// A list of listeners that interface widgets call (a button's click, a slider's new value).
// Listeners may be added and removed at run time, also from inside a listener: Invoke calls
// the listeners that were there when it began.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns a handle for RemoveListener.
    int AddListener(Listener f) {
        listeners_.push_back({++lastId_, std::move(f)});
        return lastId_;
    }
    void RemoveListener(int handle) {
        std::erase_if(listeners_, [handle](const Slot& s) { return s.id == handle; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        std::vector<Slot> snapshot = listeners_;
        for (const Slot& s : snapshot)
            if (s.f) s.f(args...);
    }

  private:
    struct Slot {
        int id;
        Listener f;
    };
    std::vector<Slot> listeners_;
    int lastId_ = 0;
};

}  // namespace by
