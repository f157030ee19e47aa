/*
 * Gives a component access to its object's surroundings and runs its tasks. A started task runs to
 * its first wait, is armed with the frame and deadline it waits for, and is then kept in a list
 * that resume_tasks walks in each phase. An id of 0 marks a list entry as stopped or already taken
 * out, so entries are erased only after a walk has finished.
 */
#include "engine/core/component.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
Runtime& Component::runtime() const { return object_->scene().runtime(); }

bool Component::is_live() const { return enabled_ && !destroyed_ && object_->active_in_hierarchy(); }

std::uint64_t Component::start(Task task) {
    if (!task.valid()) return 0;
    if (destroyed_ || !object_->active_in_hierarchy()) {
        runtime().log.write("cannot start a task on inactive object \"" + object_->name + "\"");
        return 0;
    }
    if (!tasks_) tasks_ = std::make_unique<Tasks>();
    const std::uint64_t id = tasks_->next_id++;
    task.resume();  // runs at once up to its first wait, as a started continuation should
    // A task that finishes without waiting is never stored, so stop_task finds nothing under the
    // returned id.
    if (task.done()) return id;
    arm(task.wait());
    tasks_->running.push_back({id, std::move(task)});
    if (!in_task_list_) {
        scene().task_components_.push_back(this);
        in_task_list_ = true;
    }
    return id;
}

void Component::stop_task(std::uint64_t id) {
    if (!tasks_) return;
    // A stopped task is only marked; it is freed where it cannot be running.
    if (id != 0 && id == tasks_->resumed) tasks_->resumed_stopped = true;
    for (auto& t : tasks_->running)
        if (t.id == id) t.id = 0;
}

void Component::stop_all_tasks() {
    if (!tasks_) return;
    if (tasks_->resumed != 0) tasks_->resumed_stopped = true;
    for (auto& t : tasks_->running) t.id = 0;
}

void Component::arm(Wait& wait) const {
    const Time& time = object_->scene().runtime().time;
    // A next_frame wait armed in frame 7 is due from frame 8, never within the frame that armed
    // it.
    wait.after_frame = time.frame_count;
    if (wait.kind == Wait::Kind::seconds && !wait.armed) {
        wait.until = static_cast<double>(time.time) + wait.seconds;
        wait.armed = true;
    }
}

void Component::resume_tasks(bool end_of_frame_phase) {
    if (!tasks_) return;
    Tasks& tasks = *tasks_;
    const Time& time = object_->scene().runtime().time;
    // Only the tasks waiting when the phase began: a resumed task may start new ones or
    // wait again, and those belong to a later phase.
    const std::size_t waiting = tasks.running.size();
    // Walks by index because a resumed task may call start(), which can reallocate the list.
    for (std::size_t i = 0; i < waiting; ++i) {
        if (destroyed_ || !object_->active_in_hierarchy()) return;
        if (tasks.running[i].id == 0) continue;
        Wait& w = tasks.running[i].task.wait();
        bool due = false;
        if (end_of_frame_phase) {
            due = w.kind == Wait::Kind::end_of_frame;
        } else if (time.frame_count > w.after_frame) {
            due = w.kind == Wait::Kind::next_frame ||
                  (w.kind == Wait::Kind::seconds && static_cast<double>(time.time) >= w.until);
        }
        if (!due) continue;
        // The task runs from a local, so growth of the list cannot move it; its old entry, now 0,
        // is skipped and later erased.
        Task running = std::move(tasks.running[i].task);
        const std::uint64_t id = std::exchange(tasks.running[i].id, 0);
        // With the entry's id cleared, this is how stop_task recognises the task that is running.
        tasks.resumed = id;
        tasks.resumed_stopped = false;
        running.resume();
        tasks.resumed = 0;
        if (running.done() || destroyed_ || tasks.resumed_stopped) continue;
        arm(running.wait());
        // Requeued under the same id, so the caller's id still stops it.
        tasks.running.push_back({id, std::move(running)});
    }
    std::erase_if(tasks.running, [](const RunningTask& t) { return t.id == 0; });
}

}  // namespace engine
