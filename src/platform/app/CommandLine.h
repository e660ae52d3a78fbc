#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace by {

// The game's command line: "--name value" options and "--name" switches. Each subsystem
// reads the options it knows; unknown names are an error the binary reports.
class CommandLine {
  public:
    // Names that take no value.
    static const std::set<std::string>& Switches();
    // Names that take a value.
    static const std::set<std::string>& Options();

    // The range of each numeric option: a value outside it, not finite, or not a number of
    // that kind is an error naming the option and the range.
    struct NumberRule {
        std::string name;
        bool whole = true;
        double min = 0;
        double max = 0;
    };
    static const std::vector<NumberRule>& NumberRules();
    // "" when the value fits the rule, else the error text.
    static std::string CheckNumber(const NumberRule& rule, const std::string& value);

    // Parses argv; returns an error text, or "" when the line is good.
    std::string Parse(const std::vector<std::string>& args);

    bool Has(const std::string& name) const;
    std::optional<std::string> Get(const std::string& name) const;
    std::string Get(const std::string& name, const std::string& fallback) const;
    // Integer and float values; nullopt when absent, error text from Parse when malformed.
    std::optional<long> GetInt(const std::string& name) const;
    std::optional<double> GetFloat(const std::string& name) const;

    static std::string Usage();

    // The command line of this run (empty in tests unless they set one).
    static const CommandLine& Current();
    static void SetCurrent(const CommandLine& cmd);

  private:
    std::set<std::string> switches_;
    std::map<std::string, std::string> values_;
};

}  // namespace by
