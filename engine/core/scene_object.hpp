// A thing in a scene: name, tag, layer, active flag, transform and components.
// Objects are owned by their Scene; hold them with Ref<SceneObject>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/tag.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class Scene;

// The object is its own transform (a base only it can reach: transform() hands it out), so the
// transform finds its object without keeping a pointer to it. The transform comes first, and
// the flags below fill the room the Lifetime leaves after its own.
class SceneObject : private Transform, public Lifetime {
    // The part of an object a frame reads most after its transform (whether its components
    // are live).
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool destroyed_ = false;
    std::uint8_t layer_ = 0;

public:
    // Kept when another scene loads (root objects only).
    bool survive_loads = false;

    SceneObject(Scene& scene, std::string name);
    ~SceneObject();

    // Objects come from the scene's pool, each beside the one made before it (a prefab's
    // objects and components lie together).
    static void* operator new(std::size_t bytes) { return detail::allocate_scene_memory(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { detail::free_scene_memory(block, bytes); }

    std::string name;
    Tag tag;  // "Untagged" until set

    Scene& scene() const { return *scene_; }
    Transform& transform() { return *this; }
    const Transform& transform() const { return *this; }

    // Layer 0..31; values outside are clamped with a log line.
    int layer() const { return layer_; }
    void set_layer(int layer);

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    bool destroyed() const { return destroyed_; }

    // Adds a component; its on_create runs at once when the object is active in a built scene.
    template <class T, class... Args>
    T& add_component(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        attach(std::move(owned), declared_hooks<T>(), component_lines<T>());
        return component;
    }

    // First component of type T on this object, or null.
    template <class T>
    T* get_component() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) found.push_back(t);
        return found;
    }
    // Searches this object, then its descendants depth first.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) {
        if (!include_inactive && !active_in_hierarchy_) return nullptr;
        if (T* t = get_component<T>()) return t;
        for (Transform* child : transform().children())
            if (T* t = child->object().get_component_in_children<T>(include_inactive)) return t;
        return nullptr;
    }
    template <class T>
    void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) {
        if (!include_inactive && !active_in_hierarchy_) return;
        for (T* t : get_components<T>()) out.push_back(t);
        for (Transform* child : transform().children())
            child->object().get_components_in_children<T>(out, include_inactive);
    }

    using ComponentList = std::vector<std::unique_ptr<Component>, SceneAllocator<std::unique_ptr<Component>>>;
    const ComponentList& components() const { return components_; }

    // Delivers a named message to every live component of this object; true when one answered.
    bool send_message(std::string_view message);

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    // `hooks`: the PassHook bits of the component's class; `lines`: the cache lines it spans.
    void attach(std::unique_ptr<Component> component, std::uint8_t hooks, std::uint8_t lines);
    void on_parent_changed();
    // Recomputes active_in_hierarchy for this subtree and reacts to the change.
    void refresh_active();

    Scene* scene_;
    ComponentList components_;
};

inline void Component::prefetch_liveness() const { __builtin_prefetch(&object_->active_in_hierarchy_); }

inline SceneObject& Transform::object() const {
    return static_cast<SceneObject&>(const_cast<Transform&>(*this));
}

}  // namespace engine
