/*
 * Steps a coroutine once; a finished or empty task is left alone.
 */
#include "engine/core/task.hpp"

namespace engine {

void Task::resume() {
    if (done()) return;
    handle_.resume();
    // The exchange empties the slot, so one failure is thrown once.
    if (auto failure = std::exchange(handle_.promise().failure, nullptr)) std::rethrow_exception(failure);
}

}  // namespace engine
