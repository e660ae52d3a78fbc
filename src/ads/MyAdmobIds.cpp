/*
 * Parses the ids text with exceptions turned off for syntax and caught for wrong types, so bad
 * input ends as nullopt rather than a throw.
 */
#include "ads/MyAdmobIds.h"

#include <nlohmann/json.hpp>

#include "platform/app/Debug.h"

namespace by {

std::optional<MyAdmobIds> MyAdmobIds::Parse(const std::string& json) {
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Debug::Log("advert ids: not a JSON object");
        return std::nullopt;
    }
    try {
        MyAdmobIds ids;
        // A missing key gives an empty string; a value of another type, such as a number, throws
        // and drops the whole set.
        ids.app_id = j.value("app_id", "");
        ids.banner_id = j.value("banner_id", "");
        ids.interstitial_id = j.value("interstitial_id", "");
        ids.rewarded_id = j.value("rewarded_id", "");
        if (j.contains("test_devices") && !j["test_devices"].is_null())
            ids.test_devices = j["test_devices"].get<std::vector<std::string>>();
        return ids;
    } catch (const nlohmann::json::exception& e) {
        Debug::Log(std::string("advert ids: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace by
