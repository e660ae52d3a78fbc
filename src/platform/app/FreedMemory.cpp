#include "platform/app/FreedMemory.h"

#include <cstdlib>  // names the C library (__GLIBC__)
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/app/RunState.h"

namespace by {

namespace {

void ReturnToSystem() {
#if defined(__GLIBC__)
    // Pages wholly free anywhere in the heaps go back, not only those at the top.
    malloc_trim(0);
#endif
}

struct State {
    bool asked = false;
    FreedMemory::Returner returner;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void FreedMemory::ReturnSoon() {
    S().asked = true;
}

bool FreedMemory::asked() {
    return S().asked;
}

bool FreedMemory::ReturnIfAsked() {
    State& s = S();
    if (!s.asked) return false;
    s.asked = false;
    if (s.returner)
        s.returner();
    else
        ReturnToSystem();
    return true;
}

void FreedMemory::SetReturner(Returner returner) {
    S().returner = std::move(returner);
}

namespace {
const RunStateReset kReset{"FreedMemory", [] { S() = State{}; }};
}  // namespace

}  // namespace by
