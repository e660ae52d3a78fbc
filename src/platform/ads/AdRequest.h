#pragma once
#include <string>
#include <utility>
#include <vector>

namespace by {

// What one advert request asks for: text extras (the network's switches, such as
// non-personalised adverts or a content rating) and the devices that get test adverts.
struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras;
    std::vector<std::string> testDevices;

    // The extra's value, or "" when the request does not carry it.
    std::string Extra(const std::string& key) const;
    bool HasExtra(const std::string& key) const;
    // "extras {max_ad_content_rating=G, npa=1} test devices {a, b}", as the log shows it.
    std::string Describe() const;

    class Builder {
      public:
        // Adds a text extra; a key given again keeps its first place and takes the new value.
        Builder& AddExtra(const std::string& key, const std::string& value);
        AdRequest Build() const;

      private:
        std::vector<std::pair<std::string, std::string>> extras_;
    };
};

}  // namespace by
