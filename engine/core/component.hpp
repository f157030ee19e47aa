// The base of every behaviour attached to a scene object. Every hook is
// virtual and empty; the scene calls them in the order of one frame
// (see Runtime::frame). Inactive objects and disabled components get no hooks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/block_pool.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/task.hpp"

namespace engine {

class Collider;
class Gui;
class Runtime;
class Scene;
class SceneObject;
class Transform;
struct Contact;
struct RenderImage;

class Component : public Lifetime {
public:
    Component() = default;
    virtual ~Component();

    // Components come from the scene's pool, beside the object made before them.
    static void* operator new(std::size_t bytes) { return detail::allocate_scene_memory(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { detail::free_scene_memory(block, bytes); }
    static void* operator new(std::size_t bytes, std::align_val_t alignment) { return ::operator new(bytes, alignment); }
    // The unsized global form: compilers that leave sized deallocation off do not declare the other.
    static void operator delete(void* block, std::size_t, std::align_val_t alignment) noexcept {
        ::operator delete(block, alignment);
    }

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    Runtime& runtime() const;

    // A disabled component gets no hooks; its tasks still run while its object is active.
    bool enabled() const { return enabled_; }
    void set_enabled(bool on) {
        if (on != enabled_) ++liveness_changes_;
        enabled_ = on;
    }
    // Enabled, on an object that is active with its parents, and not destroyed.
    bool is_live() const;
    // Grows whenever a component of the process may have become live or stopped being live
    // (switched on or off, destroyed, its object activated or deactivated): while it stands
    // still, physics need not ask each of its colliders whether it is live.
    static std::uint64_t liveness_changes() { return liveness_changes_; }
    // on_start has run (the component has had or is about to have its first frame).
    bool started() const { return started_; }

    // Hooks, in frame order.
    virtual void on_create() {}         // once, when the object is first active in a built scene
    virtual void on_start() {}          // once, before the component's first frame
    virtual void on_physics_step() {}   // every fixed physics step, before the world steps
    virtual void on_contact(const Contact&) {}
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}
    virtual void on_frame() {}          // every frame
    virtual void on_gui(Gui&) {}        // every GUI pass: layout, each pointer event, repaint
    virtual void on_pointer_enter() {}  // screen pictures on this object
    virtual void on_pointer_exit() {}
    virtual void on_pointer_tap() {}
    virtual void on_render_image(RenderImage&) {}  // image effects on a camera object
    virtual void on_destroy() {}        // once, when destroyed or unloaded with its scene

    // Named messages: returns true when this component answers `message` (and has acted).
    virtual bool on_message(std::string_view message) {
        (void)message;
        return false;
    }

    // Starts a continuation: runs it at once to its first wait. Returns an id for stop_task.
    std::uint64_t start(Task task);
    void stop_task(std::uint64_t id);
    void stop_all_tasks();
    bool has_tasks() const { return tasks_ && !tasks_->running.empty(); }

protected:
    // Asks the processor for the line of its object that is_live reads (the object's flags lie
    // past its transform, a line or two from its start).
    void prefetch_liveness() const;
    // Asks the processor for every cache line of the component but the first (whose arrival
    // this waits for): a pass over thousands of components that read fields all over
    // themselves asks a few places ahead.
    void prefetch_rest() const {
        constexpr std::size_t cache_line = 64;  // bytes
        const auto* first = reinterpret_cast<const char*>(this);
        for (std::size_t line = 1; line < lines_; ++line) __builtin_prefetch(first + line * cache_line);
    }

private:
    friend class SceneObject;
    friend class Scene;

    struct RunningTask {
        std::uint64_t id;
        Task task;
    };
    struct Tasks {
        std::vector<RunningTask> running;
        std::uint64_t next_id = 1;
        std::uint64_t resumed = 0;     // the task being resumed now, if any
        bool resumed_stopped = false;  // it asked to be stopped while it ran
    };
    // Resumes the tasks whose wait of `kind` has ended; drops the finished ones.
    void resume_tasks(bool end_of_frame_phase);
    void arm(Wait& wait) const;

    // The engine runs on one thread; a count shared by several runtimes only makes each of
    // them look a little more often.
    static inline std::uint64_t liveness_changes_ = 0;

    // The flags first, in the room the Lifetime leaves after its own.
    std::uint8_t hooks_ : 3 = 0;  // PassHook bits: the per-frame hooks its class declares
    // The cache lines its class spans (of 64 bytes, from its first), at most 31.
    std::uint8_t lines_ : 5 = 1;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool destroy_sent_ = false;
    bool in_task_list_ = false;
    SceneObject* object_ = nullptr;
    std::unique_ptr<Tasks> tasks_;  // made by the first start(): most components never run one
};

// The hooks the scene calls on every component many times a frame. A class that never
// declares one is left out of that pass, so a scene of thousands of parts that only sit
// there costs nothing per frame.
enum PassHook : std::uint8_t { physics_step_hook = 1, frame_hook = 2, gui_hook = 4 };

namespace detail {
// True when T inherits the empty hook of Component. A hook T declares, or one that cannot
// be named from here (private, overloaded), counts as its own.
template <class T>
concept keeps_empty_physics_step = std::is_same_v<decltype(&T::on_physics_step), void (Component::*)()>;
template <class T>
concept keeps_empty_frame = std::is_same_v<decltype(&T::on_frame), void (Component::*)()>;
template <class T>
concept keeps_empty_gui = std::is_same_v<decltype(&T::on_gui), void (Component::*)(Gui&)>;
}  // namespace detail

// From this many things on in one pass (a herd's thousands of walkers), what the pass visits
// outgrows the processor's caches, and the pass asks for all the memory each one reads a few
// places ahead. Below it the memory is mostly in cache already, and asking costs more time
// than it saves.
inline constexpr std::size_t large_pass = 4096;

// The cache lines of 64 bytes an object of class T spans from its first, at most 31: the
// pool's blocks are aligned to 16 bytes, so the last 48 bytes may begin a line of their own.
template <class T>
constexpr std::uint8_t component_lines() {
    constexpr std::size_t lines = (sizeof(T) + 48 + 63) / 64;
    return static_cast<std::uint8_t>(lines < 31 ? lines : 31);
}

// The PassHook bits of the hooks class T declares itself.
template <class T>
constexpr std::uint8_t declared_hooks() {
    return static_cast<std::uint8_t>((detail::keeps_empty_physics_step<T> ? 0 : physics_step_hook) |
                                     (detail::keeps_empty_frame<T> ? 0 : frame_hook) |
                                     (detail::keeps_empty_gui<T> ? 0 : gui_hook));
}

}  // namespace engine
