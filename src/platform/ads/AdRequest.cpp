/*
 * Looks up, prints and builds the extras of an advert request, kept as a list of pairs so that
 * their order is the order they were added.
 */
#include "platform/ads/AdRequest.h"

namespace by {

std::string AdRequest::Extra(const std::string& key) const {
    for (const auto& [k, v] : extras)
        if (k == key) return v;
    // An extra with an empty value gives the same answer; HasExtra tells the two apart.
    return "";
}

bool AdRequest::HasExtra(const std::string& key) const {
    for (const auto& e : extras)
        if (e.first == key) return true;
    return false;
}

std::string AdRequest::Describe() const {
    std::string out = "extras {";
    for (size_t i = 0; i < extras.size(); ++i)
        out += (i ? ", " : "") + extras[i].first + "=" + extras[i].second;
    out += "} test devices {";
    for (size_t i = 0; i < testDevices.size(); ++i) out += (i ? ", " : "") + testDevices[i];
    return out + "}";
}

AdRequest::Builder& AdRequest::Builder::AddExtra(const std::string& key, const std::string& value) {
    for (auto& e : extras_) {
        if (e.first == key) {
            e.second = value;
            return *this;
        }
    }
    extras_.emplace_back(key, value);
    return *this;
}

// Copies the extras, so the builder can go on being used. The test devices of the result are
// empty.
AdRequest AdRequest::Builder::Build() const {
    AdRequest r;
    r.extras = extras_;
    return r;
}

}  // namespace by
