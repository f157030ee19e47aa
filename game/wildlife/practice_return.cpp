/*
 * Keeps the first copy's name and pose, then polls Current; gone_at_ marks when the loss was
 * noticed and returns to -1 after each spawn, so the cycle can repeat.
 */
#include "game/wildlife/practice_return.hpp"

#include "engine/core/runtime.hpp"

namespace game {

void PracticeReturn::on_start() {
    const engine::SceneObject* first = Current.get();
    if (!first) return;
    name_ = first->name;
    position_ = first->transform().position();
    rotation_ = first->transform().rotation();
}

void PracticeReturn::on_frame() {
    // name_ stays empty if no copy stood at start, and then nothing is spawned.
    if (Current || !Template || name_.empty()) return;
    const float now = runtime().time.time;
    if (gone_at_ < 0) gone_at_ = now;
    if (now < gone_at_ + ReturnDelay) return;
    Current = scene().spawn(Template, name_, position_, rotation_);
    gone_at_ = -1;
}

}  // namespace game
