/*
 * Holds one notice and a count of the Show calls since the last reset; a new notice replaces the
 * one before.
 */
#include "platform/app/ScreenNotice.h"

#include "platform/app/RunState.h"

namespace by {

namespace {
struct NoticeState {
    std::string text;
    uint64_t serial = 0;
};
// Built on first use, so a call during another file's static initialisation finds it ready.
NoticeState& State() {
    static NoticeState s;
    return s;
}
const RunStateReset kReset{"ScreenNotice", [] { State() = NoticeState{}; }};
}  // namespace

void ScreenNotice::Show(const std::string& text) {
    State().text = text;
    ++State().serial;
}

const std::string& ScreenNotice::text() {
    return State().text;
}

uint64_t ScreenNotice::serial() {
    return State().serial;
}

}  // namespace by
