#pragma once
#include <functional>
#include <memory>
#include <string>

namespace by {

class GameObject;

// A named recipe that builds an object hierarchy: the engine makes the root object (named
// "<name>(Clone)"), the recipe adds its components, fields and children, and Instantiate
// places it. Templates are plain values that scenes hand to components as fields.
class Template {
  public:
    using Build = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Build build)
        : name_(std::move(name)), build_(std::make_shared<Build>(std::move(build))) {}

    const std::string& name() const { return name_; }
    bool empty() const { return !build_ || !*build_; }
    explicit operator bool() const { return !empty(); }
    void BuildInto(GameObject& root) const {
        if (!empty()) (*build_)(root);
    }

  private:
    std::string name_;
    std::shared_ptr<Build> build_;
};

}  // namespace by
