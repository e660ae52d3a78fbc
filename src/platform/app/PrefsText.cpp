/*
 * Turns settings text into a map of whole numbers plus a list of problems, and a map back into
 * text. The parser calls PrefsReader for each token, and depth_ tells a setting (depth 1) from the
 * top value and from nested content. A number waits in pending_ until the next key or the closing
 * brace proves it complete; then Commit stores it.
 */
#include "platform/app/PrefsText.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/app/QuotedText.h"

namespace by {

namespace {

using json = nlohmann::json;

// Walks the document as it is read, so everything before a syntax error is still known.
class PrefsReader : public nlohmann::json_sax<json> {
  public:
    explicit PrefsReader(PrefsText& out) : out_(out) {}

    bool null() override { return Value("null"); }
    bool boolean(bool v) override { return Value(v ? "true" : "false"); }
    bool number_integer(number_integer_t v) override { return Whole(v); }
    bool number_unsigned(number_unsigned_t v) override {
        // Checked before the cast, as a very large unsigned number could turn negative in the
        // signed type.
        if (v > static_cast<number_unsigned_t>(std::numeric_limits<int>::max()))
            return Value(std::to_string(v));
        return Whole(static_cast<number_integer_t>(v));
    }
    // Goes by how the number is written: 1.0 is refused although it is whole, and an integer too
    // big for 64 bits arrives here too.
    bool number_float(number_float_t, const string_t& s) override { return Value(s); }
    bool string(string_t& v) override { return Value("\"" + v + "\""); }
    bool binary(binary_t&) override { return Value("binary"); }

    bool start_object(std::size_t) override {
        if (depth_ == 0 && !sawTop_) {
            sawTop_ = true;
        } else if (depth_ == 1) {
            // Reported once under its key; what is inside sits at depth 2 or more and is passed
            // over.
            Value("{...}");
        }
        ++depth_;
        return true;
    }
    bool end_object() override {
        --depth_;
        if (depth_ == 0) Commit();
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth_ == 0 && !sawTop_) {
            sawTop_ = true;
            out_.problems.push_back("not a JSON object of settings");
        } else if (depth_ == 1) {
            Value("[...]");
        }
        ++depth_;
        return true;
    }
    // No Commit here: a number in a top-level array becomes pending under an empty key and is
    // dropped.
    bool end_array() override {
        --depth_;
        return true;
    }
    bool key(string_t& k) override {
        if (depth_ == 1) {
            // A repeated key keeps its last valid number: for {"a":1,"a":null} the 1 is stored
            // here and the null is only reported.
            Commit();
            key_ = k;
        }
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        // The value before the fault may itself be cut short ("12" of "1234"): not taken.
        pending_.reset();
        out_.problems.push_back("damaged or cut short at byte " + std::to_string(position));
        return false;
    }

  private:
    bool Whole(number_integer_t v) {
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return Value(std::to_string(v));
        if (depth_ == 0) return Value(std::to_string(v));
        if (depth_ == 1) pending_ = {key_, static_cast<int>(v)};
        return true;
    }
    // A value that is not a setting's whole number.
    bool Value(const std::string& shown) {
        if (depth_ == 0 && !sawTop_) {
            sawTop_ = true;
            out_.problems.push_back("not a JSON object of settings");
        } else if (depth_ == 1) {
            out_.problems.push_back("skipped " + QuotedText(key_) + ": " + QuotedText(shown) +
                                    " is not a whole number from " +
                                    std::to_string(std::numeric_limits<int>::min()) + " to " +
                                    std::to_string(std::numeric_limits<int>::max()));
        }
        return true;
    }
    void Commit() {
        if (pending_) out_.values[pending_->first] = pending_->second;
        pending_.reset();
    }

    PrefsText& out_;
    int depth_ = 0;
    bool sawTop_ = false;
    std::string key_;
    std::optional<std::pair<std::string, int>> pending_;
};

}  // namespace

PrefsText PrefsText::Parse(const std::string& text) {
    PrefsText out;
    PrefsReader reader(out);
    // The true makes text after the closing brace an error, though by then the settings have been
    // stored; the false refuses comments.
    json::sax_parse(text, &reader, nlohmann::detail::input_format_t::json, true, false);
    return out;
}

std::string PrefsText::Write(const std::map<std::string, int>& values) {
    json j = json::object();
    for (const auto& [k, v] : values) j[k] = v;
    // Bytes in a key that are not valid UTF-8 are replaced; the default handler would throw.
    return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace by
