#include "platform/app/RunState.h"

namespace by {

namespace {
struct Entry {
    const char* name;
    RunState::ResetFn fn;
};
// Built on first use: registrations run during static initialisation, in any order of files.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

void RunState::Register(const char* name, ResetFn fn) {
    Entries().push_back({name, fn});
}

void RunState::ResetAll() {
    for (const Entry& e : Entries()) e.fn();
}

std::vector<std::string> RunState::Names() {
    std::vector<std::string> names;
    for (const Entry& e : Entries()) names.emplace_back(e.name);
    return names;
}

}  // namespace by
