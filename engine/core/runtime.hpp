// The engine's running state and the order of one frame. One Runtime exists per
// game (tests make their own); components reach it through their scene.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_registry.hpp"
#include "engine/core/system.hpp"
#include "engine/core/time.hpp"
#include "engine/core/variables.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/screen_picture.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/settings_store.hpp"

namespace engine {

class Runtime {
public:
    // Without a platform, the headless one is used. The store starts in memory; the app
    // attaches it to its file (SettingsStore::open) before the first scene loads.
    explicit Runtime(std::unique_ptr<Platform> platform = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Log log;
    Random random;
    Time time;
    Input input;
    Gui gui;
    Variables variables;
    SceneRegistry registry;

    SettingsStore& store() { return store_; }
    Platform& platform() { return *platform_; }
    Scene& scene() { return *scene_; }

    // Screen size in pixels; the GUI scales its canvas to it.
    glm::vec2 screen_size{1024, 768};

    // Asks for a load at the end of this frame. A name or index the build lacks is logged
    // and changes nothing.
    void load_scene(std::string_view name);
    void load_scene(int build_index);
    // Loads at once (start-up, tests); false when the build lacks the scene.
    bool load_scene_now(std::string_view name);
    bool load_scene_now(int build_index);
    bool load_pending() const { return pending_load_.has_value(); }

    // Runs one frame that lasted `unscaled_delta` real seconds.
    void frame(float unscaled_delta);

    void add_system(std::unique_ptr<System> system);
    // The system of type T, made (from `args`) and added on first use so scenes and tests need
    // no set-up.
    template <class T, class... Args>
    T& system(Args&&... args) {
        if (T* found = find_system<T>()) return *found;
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& made = *owned;
        add_system(std::move(owned));
        return made;
    }
    template <class T>
    T* find_system() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

private:
    void advance_clocks(float unscaled_delta);
    void read_input();
    void run_physics_steps();
    void advance_systems();
    void render();
    void run_gui_passes();
    void add_screen_pictures();
    void add_save_notice();
    void finish_frame();
    bool load(const SceneRegistry::Entry& entry);
    // Index loop: a component may add a system (on first use) while one of them runs.
    template <class F>
    void for_each_system(F&& f) {
        for (std::size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
    }

    SettingsStore store_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<System>> systems_;
    PointerDispatcher pointers_;
    std::optional<std::variant<std::string, int>> pending_load_;
    double physics_accumulator_ = 0;
};

}  // namespace engine
