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
