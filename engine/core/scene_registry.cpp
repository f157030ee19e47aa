/*
 * Keeps scenes in a vector where an entry's position equals its build index, so lookup by index is
 * a bounds check and lookup by name a linear scan.
 */
#include "engine/core/scene_registry.hpp"

namespace engine {

int SceneRegistry::add(std::string name, SceneBuilder build) {
    const int index = static_cast<int>(entries_.size());
    entries_.push_back({index, std::move(name), std::move(build)});
    return index;
}

const SceneRegistry::Entry* SceneRegistry::find(std::string_view name) const {
    // Among duplicate names the first added wins.
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const SceneRegistry::Entry* SceneRegistry::find(int build_index) const {
    if (build_index < 0 || build_index >= static_cast<int>(entries_.size())) return nullptr;
    // The pointer lasts only until the next add, which may reallocate.
    return &entries_[static_cast<std::size_t>(build_index)];
}

}  // namespace engine
