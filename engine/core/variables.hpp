// Process-wide variables registered by name ("GUI_Controller.gameover") so that
// scripts can read them (`expect var`, `dump`) without knowing the classes.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Variables {
public:
    using Pointer = std::variant<bool*, int*, float*, std::string*>;
    using Value = std::variant<bool, int, float, std::string>;

    void add(std::string name, Pointer variable) { entries_[std::move(name)] = variable; }
    bool has(std::string_view name) const { return entries_.find(name) != entries_.end(); }
    // The current value, or nothing when no variable has that name.
    const Pointer* find(std::string_view name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }
    static Value read(const Pointer& p) {
        return std::visit([](auto* v) { return Value(*v); }, p);
    }
    // Sorted by name, for stable dumps.
    const std::map<std::string, Pointer, std::less<>>& entries() const { return entries_; }

private:
    std::map<std::string, Pointer, std::less<>> entries_;
};

}  // namespace engine
