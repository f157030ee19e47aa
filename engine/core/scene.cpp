/*
 * Keeps a scene's objects and components alive, runs their hooks in order and frees them. A new
 * component joins flat lists, one for each pass it hooks, and gets on_create once no build or
 * spawn is open, then on_start, before any pass reaches it. Destroying only marks things and ends
 * their lifetimes, so lists and pointers stay usable while hooks run. The sweep in
 * collect_garbage, reached from end_of_frame and unload, then calls on_destroy and frees the
 * memory.
 */
#include "engine/core/scene.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"

namespace engine {

Scene::Scene(Runtime& runtime) : runtime_(&runtime) {}

Scene::~Scene() {
    // unload spares roots marked to survive, so the mark is cleared first and everything goes
    // through on_destroy.
    for (auto& object : objects_) object->survive_loads = false;
    unload();
}

SceneObject& Scene::create(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    if (parent) object.transform().set_parent(&parent->transform(), false);
    return object;
}

SceneObject& Scene::spawn(const Prefab& prefab, std::string name, const glm::vec3& position,
                          const glm::quat& rotation) {
    SceneObject& root = create(std::move(name));
    root.transform().set_position(position);
    root.transform().set_rotation(rotation);
    // The template sets its components' fields before any of them is created.
    ++deferring_;
    // An empty std::function would throw when called, so an empty prefab just gives a bare object.
    if (prefab) prefab(root);
    --deferring_;
    // Inside a scene build the count is still above zero here, and end_build wakes the object
    // instead.
    if (!building()) awaken_subtree(root);
    return root;
}

void Scene::awaken(SceneObject& object) {
    if (building()) return;
    // Index loop: on_create may add components.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Checked anew for each component, since an earlier on_create may have destroyed or
        // deactivated the object.
        if (c.created_ || c.destroyed_ || !object.active_in_hierarchy()) continue;
        // Set before the call, so that a nested awaken cannot run on_create twice.
        c.created_ = true;
        c.on_create();
    }
}

void Scene::awaken_subtree(SceneObject& object) {
    if (!object.active_in_hierarchy()) return;
    awaken(object);
    const Transform::Children children = object.transform().children();
    const std::vector<Transform*> to_awaken(children.begin(), children.end());  // on_create may re-parent
    for (Transform* child : to_awaken) awaken_subtree(child->object());
}

void Scene::register_component(Component& c) {
    components_.push_back(&c);
    unstarted_.push_back(&c);
    if (c.hooks_ & physics_step_hook) physics_step_hooked_.push_back(&c);
    if (c.hooks_ & frame_hook) frame_hooked_.push_back(&c);
    if (c.hooks_ & gui_hook) gui_hooked_.push_back(&c);
    // Only types already searched for have an entry; of_type scans components_ for a new one.
    for (auto& [type, entry] : by_type_)
        if (entry.matches(c)) entry.items.push_back(&c);
    ++components_version_;
}

void Scene::destroy(SceneObject& object, float delay_seconds) {
    if (object.destroyed_) return;
    if (delay_seconds > 0) {
        // Due in scaled game time: at time 10 with a delay of 2.5, the entry is due at 12.5. The
        // Ref reads null if the object is destroyed sooner by other means.
        delayed_.push_back({Ref<SceneObject>(object), static_cast<double>(runtime_->time.time) + delay_seconds});
        return;
    }
    mark_destroyed(object);
}

void Scene::destroy(Component& component) {
    if (component.destroyed_) return;
    ++destructions_;
    component.destroyed_ = true;
    component.stop_all_tasks();
    // Refs read null from here on, though the memory stays until collect_garbage.
    component.end_lifetime();
    garbage_ = true;
}

void Scene::mark_destroyed(SceneObject& object) {
    ++destructions_;
    object.destroyed_ = true;
    object.active_in_hierarchy_ = false;
    object.end_lifetime();
    for (auto& c : object.components_) destroy(*c);
    for (Transform* child : object.transform().children()) mark_destroyed(child->object());
    garbage_ = true;
}

void Scene::collect_garbage() {
    if (!garbage_) return;
    ++components_version_;
    // on_destroy may destroy more, so go round until nothing new was destroyed.
    while (garbage_) {
        // Cleared before the scan so that a destroy made by an on_destroy sets it again. If the
        // component at index 5 destroys the one at index 2, already passed, a second round reaches
        // it.
        garbage_ = false;
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (!c.destroyed_ || c.destroy_sent_) continue;
            c.destroy_sent_ = true;
            // A component that never had its on_create gets no on_destroy either.
            if (c.created_) c.on_destroy();
        }
    }
    const auto gone = [](const Component* c) { return c->destroyed_; };
    // The lists of plain pointers are purged before the owning ones below, because the test reads
    // destroyed_ through each pointer.
    for (auto* list : {&components_, &unstarted_, &physics_step_hooked_, &frame_hooked_, &gui_hooked_, &task_components_})
        std::erase_if(*list, gone);
    for (auto& [type, entry] : by_type_) std::erase_if(entry.items, gone);
    for (auto& object : objects_)
        std::erase_if(object->components_, [](const auto& c) { return c->destroyed_; });
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

SceneObject* Scene::find(std::string_view name, bool include_inactive) const {
    // Destroyed objects linger until the sweep, so they are skipped even when inactive ones are
    // wanted.
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name == name && (include_inactive || o->active_in_hierarchy())) return o.get();
    return nullptr;
}

SceneObject* Scene::find_with_tag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->active_in_hierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::find_all_with_tag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& o : objects_)
        if (o->active_in_hierarchy() && o->tag == tag) found.push_back(o.get());
    return found;
}

std::size_t Scene::object_count() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->destroyed_; }));
}

bool Scene::visible(const Component& c, bool include_inactive) {
    return !c.destroyed_ && (include_inactive || c.object().active_in_hierarchy());
}

void Scene::start_components() {
    // Index loop: a component added by an on_start starts in this same pass.
    bool any = false;
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component& c = *unstarted_[i];
        // A component not yet created or not live stays in unstarted_ and is tried again next
        // frame.
        if (c.started_ || !c.created_ || !c.is_live()) continue;
        c.started_ = true;
        any = true;
        c.on_start();
    }
    if (!any) return;
    std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
    // A built scene's list had room for every component; a spawn now and then needs far less.
    if (unstarted_.empty()) unstarted_.shrink_to_fit();
}

void Scene::physics_step() {
    run_pass(physics_step_hooked_, [](Component& c) { c.on_physics_step(); });
}

void Scene::update() {
    run_pass(frame_hooked_, [](Component& c) { c.on_frame(); });
}

void Scene::resume_tasks() {
    // The components lie apart in memory: each is asked for a few places before its turn.
    constexpr std::size_t ahead = 4;
    for (std::size_t i = 0; i < task_components_.size(); ++i) {
        if (i + ahead < task_components_.size()) __builtin_prefetch(task_components_[i + ahead]);
        task_components_[i]->resume_tasks(false);
    }
    std::erase_if(task_components_, [](Component* c) {
        if (c->has_tasks() && !c->destroyed_) return false;
        // Keeps the flag in step with the list as the component leaves it.
        c->in_task_list_ = false;
        return true;
    });
}

void Scene::gui_pass(Gui& gui) {
    run_pass(gui_hooked_, [&gui](Component& c) { c.on_gui(gui); });
}

void Scene::end_of_frame() {
    for (std::size_t i = 0; i < task_components_.size(); ++i) task_components_[i]->resume_tasks(true);
    const double now = runtime_->time.time;
    for (std::size_t i = 0; i < delayed_.size(); ++i) {
        // An entry due at 12.5 waits through a frame at 12.48 and goes in one at 12.51.
        if (delayed_[i].due > now) continue;
        if (SceneObject* o = delayed_[i].object.get()) mark_destroyed(*o);
        // An emptied Ref is what marks the entry for removal below, which also drops those whose
        // object was already destroyed.
        delayed_[i].object.reset();
    }
    std::erase_if(delayed_, [](const DelayedDestroy& d) { return !d.object; });
    // Comes after the delayed destroys so that their objects are freed in this same frame.
    collect_garbage();
}

void Scene::begin_build(std::string name, int build_index) {
    name_ = std::move(name);
    build_index_ = build_index;
    ++deferring_;
}

void Scene::end_build() {
    // Must come before the loop, since awaken does nothing while building.
    --deferring_;
    // Roots in creation order; each subtree from the top down.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        // The reference stays good if on_create adds objects: the vector may move its pointers,
        // but not the objects they own.
        SceneObject& o = *objects_[i];
        if (!o.destroyed_ && !o.transform().parent()) awaken_subtree(o);
    }
}

void Scene::unload() {
    // Only a root's mark counts; children share the fate of their root.
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->transform().parent() && !o->survive_loads) mark_destroyed(*o);
    garbage_ = true;
    collect_garbage();
    // Delayed destroys of surviving objects stay queued across the load.
    std::erase_if(delayed_, [](const DelayedDestroy& d) { return !d.object; });
}

}  // namespace engine
