// The scenes of the build: a build index, a name and a builder function each.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class SceneRegistry {
public:
    struct Entry {
        int build_index;
        std::string name;
        SceneBuilder build;
    };

    // Adds a scene at the next build index (0, 1, 2, ...); returns that index.
    int add(std::string name, SceneBuilder build);
    const Entry* find(std::string_view name) const;
    const Entry* find(int build_index) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
