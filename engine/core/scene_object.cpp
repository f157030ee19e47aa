/*
 * Keeps an object's effective activity in step with its own flag and its parents, and ties its
 * components to the scene. A change of flag or of parent runs down the subtree through
 * refresh_active, which goes no deeper where the effective state stays the same.
 */
#include "engine/core/scene_object.hpp"

#include <string>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string object_name)
    : name(std::move(object_name)), scene_(&scene) {}

SceneObject::~SceneObject() = default;

void SceneObject::set_layer(int layer) {
    if (layer < 0 || layer > 31) {
        scene_->runtime().log.write("layer " + std::to_string(layer) + " of \"" + name +
                                    "\" is outside 0..31; clamped");
        layer = layer < 0 ? 0 : 31;
    }
    layer_ = static_cast<std::uint8_t>(layer);
}

void SceneObject::set_active(bool active) {
    if (active == active_self_ || destroyed_) return;
    active_self_ = active;
    refresh_active();
}

void SceneObject::on_parent_changed() { refresh_active(); }

void SceneObject::refresh_active() {
    const Transform* parent = transform().parent();
    // With the parent inactive, set_active(true) only stores the flag, since the result is still
    // false. Activating the parent later reaches this object through the child loop below, and it
    // turns active then.
    const bool now = !destroyed_ && active_self_ && (!parent || parent->object().active_in_hierarchy());
    if (now == active_in_hierarchy_) return;
    active_in_hierarchy_ = now;
    ++Component::liveness_changes_;
    if (!now) {
        // Deactivating an object ends its components' continuations.
        for (auto& c : components_) c->stop_all_tasks();
    }
    if (now) scene_->awaken(*this);
    for (Transform* child : transform().children()) child->object().refresh_active();
}

void SceneObject::attach(std::unique_ptr<Component> component, std::uint8_t hooks, std::uint8_t lines) {
    Component& c = *component;
    c.object_ = this;
    c.hooks_ = hooks & 7u;  // three PassHook bits
    c.lines_ = lines & 31u;  // component_lines keeps to 31
    components_.push_back(std::move(component));
    scene_->register_component(c);
    // In a scene still building, or on an inactive object, on_create is not run here. created_ is
    // set first, so it already reads true inside on_create.
    if (!scene_->building() && active_in_hierarchy_ && !destroyed_) {
        c.created_ = true;
        c.on_create();
    }
}

bool SceneObject::send_message(std::string_view message) {
    bool answered = false;
    // Index loop: an answer may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.is_live() && c.on_message(message)) answered = true;
    }
    return answered;
}

}  // namespace engine
