// The objects of the loaded scene and the per-frame passes over their
// components. Finding, spawning and destroying objects happen here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.hpp"

namespace engine {

class Gui;
class Runtime;

// A template object: a function that fills a freshly made object with its
// components and children. Spawning one makes a new copy each time.
using Prefab = std::function<void(SceneObject& root)>;

class Scene {
public:
    explicit Scene(Runtime& runtime);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Runtime& runtime() const { return *runtime_; }
    const std::string& name() const { return name_; }
    int build_index() const { return build_index_; }

    // Makes an object, as a child of `parent` when given (local pose zero).
    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    // Makes a copy of a template at a world position and rotation.
    SceneObject& spawn(const Prefab& prefab, std::string name, const glm::vec3& position,
                       const glm::quat& rotation = glm::quat(1, 0, 0, 0));
    // Destroys an object and its children: at once no hook reaches them and Refs read null;
    // on_destroy runs and memory goes at the end of the frame. With a delay, after that many
    // seconds of scaled game time.
    void destroy(SceneObject& object, float delay_seconds = 0);
    void destroy(Component& component);

    // Finds by exact name: active objects only unless include_inactive.
    SceneObject* find(std::string_view name, bool include_inactive = false) const;
    // First active object with the tag, and all of them.
    SceneObject* find_with_tag(std::string_view tag) const;
    std::vector<SceneObject*> find_all_with_tag(std::string_view tag) const;

    // First component of type T, and all of them (in creation order), on active objects unless
    // include_inactive.
    template <class T>
    T* find_component(bool include_inactive = false) const {
        for (Component* c : of_type<T>())
            if (visible(*c, include_inactive)) return static_cast<T*>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> find_components(bool include_inactive = false) const {
        std::vector<T*> found;
        for (Component* c : of_type<T>())
            if (visible(*c, include_inactive)) found.push_back(static_cast<T*>(c));
        return found;
    }

    // Grows whenever an object or a component is destroyed (memory is freed only after that).
    // Whatever was alive when it last stood is alive still, so a system can keep plain pointers
    // and look at its Refs only after it has grown.
    std::uint64_t destructions() const { return destructions_; }

    // Grows whenever a component joins or leaves the scene.
    std::uint64_t components_version() const { return components_version_; }

    // Every object, in creation order (destroyed ones may linger until the end of the frame).
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    std::size_t object_count() const;

    // The phases of one frame, called by Runtime::frame in this order.
    void start_components();
    void physics_step();
    void update();
    void resume_tasks();
    void gui_pass(Gui& gui);
    void end_of_frame();

    // Scene building: components added while building get on_create when building ends,
    // after the builder has set their fields.
    bool building() const { return deferring_ > 0; }
    void begin_build(std::string name, int build_index);
    void end_build();
    // Destroys every object not marked to survive loads.
    void unload();

private:
    friend class SceneObject;
    friend class Component;

    static bool visible(const Component& c, bool include_inactive);

    // Every component of type T in creation order. The list is made by one scan on the first
    // search for T, then kept up to date as components come (register_component) and go
    // (collect_garbage), so a search every frame or every shot costs no scan, spawns or not.
    template <class T>
    const std::vector<Component*>& of_type() const {
        const auto [found, made] = by_type_.try_emplace(std::type_index(typeid(T)));
        TypeEntry& entry = found->second;
        if (made) {
            entry.matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
            for (Component* c : components_)
                if (entry.matches(*c)) entry.items.push_back(c);
        }
        return entry.items;
    }
    struct TypeEntry {
        bool (*matches)(const Component&) = nullptr;  // is the component a T
        std::vector<Component*> items;
    };
    void register_component(Component& c);
    // Calls `hook` on every started, live component of `hooked` (a pass list, creation order).
    // Index loop: a hook may add components, which join the end of the list.
    // Each component and its object lie apart in memory: the pass asks for those a few places
    // on (the component, then once it has arrived, its object, and in a large pass the rest of
    // the component and its object's flags) while the hook runs.
    template <class F>
    static void run_pass(const std::vector<Component*>& hooked, F&& hook) {
        constexpr std::size_t far_ahead = 8, near_ahead = 4;
        const bool large = hooked.size() >= large_pass;
        for (std::size_t i = 0; i < hooked.size(); ++i) {
            if (i + far_ahead < hooked.size()) __builtin_prefetch(hooked[i + far_ahead]);
            if (i + near_ahead < hooked.size()) {
                __builtin_prefetch(hooked[i + near_ahead]->object_);
                if (large) {
                    hooked[i + near_ahead]->prefetch_rest();
                    hooked[i + near_ahead]->prefetch_liveness();
                }
            }
            if (Component* c = hooked[i]; c->started_ && c->is_live()) hook(*c);
        }
    }
    void awaken(SceneObject& object);             // on_create of its components not yet created
    void awaken_subtree(SceneObject& object);
    void mark_destroyed(SceneObject& object);
    void collect_garbage();

    struct DelayedDestroy {
        Ref<SceneObject> object;
        double due;
    };

    Runtime* runtime_;
    std::string name_;
    int build_index_ = -1;
    int deferring_ = 0;                           // > 0 while building or spawning: on_create waits
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;          // creation order; hooks run in this order
    // Those of components_ still to start, and those whose class declares each pass hook
    // (see PassHook), in the same order.
    std::vector<Component*> unstarted_;
    std::vector<Component*> physics_step_hooked_, frame_hooked_, gui_hooked_;
    std::vector<Component*> task_components_;     // components that may have running tasks
    std::uint64_t components_version_ = 1;        // bumped when a component comes or goes
    mutable std::unordered_map<std::type_index, TypeEntry> by_type_;  // the types searched for so far
    std::vector<DelayedDestroy> delayed_;
    bool garbage_ = false;                        // something was destroyed this frame
    std::uint64_t destructions_ = 0;
};

}  // namespace engine
