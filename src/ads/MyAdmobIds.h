#pragma once
#include <optional>
#include <string>
#include <vector>

namespace by {

// The advert ids of the build, as the ids file holds them (fields named as its keys).
struct MyAdmobIds {
    std::string app_id;
    std::string banner_id;
    std::string interstitial_id;
    std::string rewarded_id;
    std::vector<std::string> test_devices;  // a missing list is empty

    // The file's JSON text; nullopt (logged) for text that is not such an object.
    static std::optional<MyAdmobIds> Parse(const std::string& json);
};

}  // namespace by
