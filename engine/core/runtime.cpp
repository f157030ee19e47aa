#include "engine/core/runtime.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A fixed step much smaller than the frame would stall the frame; the rest of the
// accumulated time is dropped beyond this many steps.
constexpr int max_physics_steps_per_frame = 200;
}  // namespace

Runtime::Runtime(std::unique_ptr<Platform> platform)
    : platform_(platform ? std::move(platform) : std::make_unique<Platform>()),
      scene_(std::make_unique<Scene>(*this)) {
    platform_->attach_log(log);
}

Runtime::~Runtime() {
    // Components may still talk to the systems as they go, so the scene goes first.
    for (const auto& o : scene_->objects()) o->survive_loads = false;
    scene_->unload();
    scene_.reset();
    systems_.clear();
}

void Runtime::add_system(std::unique_ptr<System> system) { systems_.push_back(std::move(system)); }

void Runtime::load_scene(std::string_view name) {
    if (!registry.find(name)) {
        log.write("scene \"" + std::string(name) + "\" is not in the build; load ignored");
        return;
    }
    pending_load_ = std::string(name);
}

void Runtime::load_scene(int build_index) {
    if (!registry.find(build_index)) {
        log.write("scene build index " + std::to_string(build_index) + " is not in the build; load ignored");
        return;
    }
    pending_load_ = build_index;
}

bool Runtime::load_scene_now(std::string_view name) {
    load_scene(name);
    if (!pending_load_) return false;
    pending_load_.reset();
    return load(*registry.find(name));
}

bool Runtime::load_scene_now(int build_index) {
    load_scene(build_index);
    if (!pending_load_) return false;
    pending_load_.reset();
    return load(*registry.find(build_index));
}

bool Runtime::load(const SceneRegistry::Entry& entry) {
    for_each_system([this](System& s) { s.scene_unloading(*scene_); });
    scene_->unload();
    scene_->begin_build(entry.name, entry.build_index);
    if (entry.build) entry.build(*scene_);
    scene_->end_build();
    platform_->clear_busy_indicator();
    for_each_system([this](System& s) { s.scene_loaded(*scene_); });
    return true;
}

void Runtime::frame(float unscaled_delta) {
    advance_clocks(unscaled_delta);
    read_input();
    scene_->start_components();
    run_physics_steps();
    scene_->update();
    scene_->resume_tasks();
    advance_systems();
    render();
    run_gui_passes();
    finish_frame();
}

void Runtime::advance_clocks(float unscaled_delta) {
    if (!std::isfinite(unscaled_delta) || unscaled_delta < 0) unscaled_delta = 0;
    unscaled_delta = std::min(unscaled_delta, time.maximum_delta_time);
    if (!std::isfinite(time.time_scale) || time.time_scale < 0) time.time_scale = 0;
    ++time.frame_count;
    time.unscaled_delta_time = unscaled_delta;
    time.unscaled_time += unscaled_delta;
    time.delta_time = unscaled_delta * time.time_scale;
    time.time += time.delta_time;
}

void Runtime::read_input() {
    input.begin_frame();
    bool held = false;
    for_each_system([&held](const System& s) { held = held || s.holds_input(); });
    input.set_withheld(held);
    pointers_.dispatch(*scene_, input);
}

void Runtime::run_physics_steps() {
    const float step = time.fixed_delta_time;
    if (!(step > 0)) {  // also refuses NaN: no step, and never a division by it
        physics_accumulator_ = 0;
        return;
    }
    physics_accumulator_ += time.delta_time;
    const float frame_delta = time.delta_time;
    time.delta_time = step;  // inside a physics step, the frame time is the fixed step
    int steps = 0;
    while (physics_accumulator_ >= step && steps < max_physics_steps_per_frame) {
        physics_accumulator_ -= step;
        ++steps;
        scene_->physics_step();
        for_each_system([&](System& s) { s.physics_step(*scene_, step); });
    }
    if (steps == max_physics_steps_per_frame) physics_accumulator_ = 0;
    time.delta_time = frame_delta;
}

void Runtime::advance_systems() {
    for_each_system([this](System& s) { s.advance(*scene_, time.delta_time); });
}

void Runtime::render() {
    for_each_system([this](System& s) { s.render(*scene_); });
}

void Runtime::run_gui_passes() {
    gui.run_frame(screen_size, input, [this] {
        if (gui.pass() == GuiPass::repaint) add_screen_pictures();
        scene_->gui_pass(gui);
        gui.begin_overlay();
        for_each_system([this](System& s) { s.gui_overlay(gui); });
        if (gui.pass() == GuiPass::repaint) add_save_notice();
        gui.end_overlay();
    });
}

// Over whatever the scene and the platform's overlays drew, so that nothing can hide it: a
// player whose progress is not being kept hears of it at once, and the line goes when saving
// works again. A damaged file found at start is told the same way, for the first seconds.
void Runtime::add_save_notice() {
    constexpr float recovery_notice_seconds = 8;  // unscaled, from the start of the run
    const auto notice_style = [](std::string name, Color background) {
        GuiStyle s;
        s.name = std::move(name);
        s.background = background;
        s.font_size = 18;
        return s;
    };
    static const GuiStyle failing = notice_style("savenotice", {0.45f, 0.05f, 0.05f, 0.85f});
    static const GuiStyle recovered = notice_style("recoverynotice", {0.35f, 0.25f, 0.05f, 0.85f});
    std::string text;
    const GuiStyle* style = &failing;
    if (!store_.save_problem().empty()) {
        text = "Progress cannot be saved: " + store_.save_problem();
    } else if (!store_.recovery().empty() && time.unscaled_time < recovery_notice_seconds) {
        text = "The saved progress was damaged: " + store_.recovery();
        style = &recovered;
    } else {
        return;
    }
    constexpr float height = 30;  // screen pixels
    gui.matrix = glm::mat4(1.0f);
    gui.color = Color{};
    gui.label({0, 0, screen_size.x, height}, text, *style);
}

void Runtime::add_screen_pictures() {
    for (ScreenPicture* p : scene_->find_components<ScreenPicture>()) {
        if (!p->is_live()) continue;
        // Pictures are placed with the origin at the lower left; the draw list's is the top left.
        const Rect& r = p->rect;
        gui.add_picture({r.x, screen_size.y - r.y - r.height, r.width, r.height}, p->texture, p->color, p->over_gui);
    }
}

void Runtime::finish_frame() {
    scene_->end_of_frame();
    if (!pending_load_) return;
    const auto target = std::move(*pending_load_);
    pending_load_.reset();
    const SceneRegistry::Entry* entry = std::holds_alternative<int>(target)
                                            ? registry.find(std::get<int>(target))
                                            : registry.find(std::get<std::string>(target));
    if (entry) load(*entry);
}

}  // namespace engine
