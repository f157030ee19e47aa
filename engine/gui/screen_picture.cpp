#include "engine/gui/screen_picture.hpp"

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {

namespace {
constexpr int pointer_id = -1;  // the hovering mouse pointer's slot among the touches
}  // namespace

void ScreenPicture::place_on_canvas(const Rect& canvas_rect, glm::vec2 canvas_size, glm::vec2 screen_size) {
    canvas_rect_ = canvas_rect;
    canvas_size_ = canvas_size;
    follow_screen(screen_size);
}

void ScreenPicture::follow_screen(glm::vec2 screen_size) {
    if (!canvas_rect_ || !(canvas_size_.x > 0) || !(canvas_size_.y > 0)) return;
    const Rect& r = *canvas_rect_;
    const glm::vec2 per_unit = screen_size / canvas_size_;
    rect = {r.x * per_unit.x, screen_size.y - (r.y + r.height) * per_unit.y, r.width * per_unit.x,
            r.height * per_unit.y};
}

void PointerDispatcher::dispatch(Scene& scene, const Input& input) {
    // Hooks may create, destroy or deactivate anything, so the pictures are held by Ref
    // and the touches copied before the first hook runs.
    pictures_.clear();
    const glm::vec2 screen = scene.runtime().screen_size;
    for (ScreenPicture* p : scene.find_components<ScreenPicture>()) {
        if (!p->is_live()) continue;
        p->follow_screen(screen);
        pictures_.emplace_back(p);
    }
    const std::vector<Touch> touches = input.touches();
    // A touch the input dropped without an end (state from before a reset) is simply forgotten.
    std::erase_if(over_, [&input](const Over& o) { return o.id != pointer_id && !input.touch(o.id); });
    for (const Touch& t : touches) track_touch(t);
    track_pointer(input.pointer());
    pictures_.clear();
}

void PointerDispatcher::track_touch(const Touch& touch) {
    Over& over = state(touch.id);
    ScreenPicture* under = topmost(touch.position);
    if (touch.phase == TouchPhase::began) over.began_on = under;
    move_over(over, under);
    if (touch.phase != TouchPhase::ended) return;
    // The enter hook may have destroyed the picture: read it again through its Ref.
    const Ref<ScreenPicture> last = over.picture;
    const bool tapped = last && over.began_on == last;
    std::erase_if(over_, [&touch](const Over& o) { return o.id == touch.id; });
    if (tapped) send(last.get(), Hook::tap);
    send(last.get(), Hook::exit);
}

void PointerDispatcher::track_pointer(std::optional<glm::vec2> pointer) {
    if (pointer) {
        move_over(state(pointer_id), topmost(*pointer));
        return;
    }
    const auto it = std::find_if(over_.begin(), over_.end(), [](const Over& o) { return o.id == pointer_id; });
    if (it == over_.end()) return;
    const Ref<ScreenPicture> left = it->picture;
    over_.erase(it);
    send(left.get(), Hook::exit);
}

PointerDispatcher::Over& PointerDispatcher::state(int id) {
    const auto it = std::find_if(over_.begin(), over_.end(), [id](const Over& o) { return o.id == id; });
    if (it != over_.end()) return *it;
    return over_.emplace_back(Over{id, nullptr, nullptr});
}

void PointerDispatcher::move_over(Over& over, ScreenPicture* under) {
    // A destroyed picture reads null here and is left without an exit.
    ScreenPicture* current = over.picture.get();
    if (current == under) return;
    const Ref<ScreenPicture> next = under;
    over.picture = next;
    send(current, Hook::exit);
    send(next.get(), Hook::enter);
}

ScreenPicture* PointerDispatcher::topmost(glm::vec2 screen_point) const {
    // Later pictures are drawn over earlier ones.
    for (auto it = pictures_.rbegin(); it != pictures_.rend(); ++it)
        if (ScreenPicture* p = it->get(); p && p->is_live() && p->hit_test(screen_point)) return p;
    return nullptr;
}

void PointerDispatcher::send(ScreenPicture* picture, Hook hook) {
    if (!picture) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : picture->object().components()) targets.emplace_back(c.get());
    for (const Ref<Component>& target : targets) {
        Component* c = target.get();
        if (!c || !c->is_live()) continue;
        switch (hook) {
        case Hook::enter: c->on_pointer_enter(); break;
        case Hook::exit: c->on_pointer_exit(); break;
        case Hook::tap: c->on_pointer_tap(); break;
        }
    }
}

}  // namespace engine
