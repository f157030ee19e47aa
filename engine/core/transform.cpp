/*
 * Stores each pose relative to its parent and derives world values on demand. A set writes the
 * local fields and raises one counter; the counters summed up the parents form the revision, and
 * world_matrix recomputes its cached rows only when that sum has changed. World setters convert to
 * local values through the parent first. A change of parent relinks the sibling ring and re-bases
 * the counter, so that the caches below it go stale too.
 */
#include "engine/core/transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.hpp"

namespace engine {

namespace {

// Brings an angle into 0..360, 360 excluded: -90 becomes 270. A tiny negative such as -1e-6 rounds
// to 360 when 360 is added, and the last test turns that into 0.
float wrap_degrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}

}  // namespace

glm::quat euler_to_quat(const glm::vec3& degrees) {
    // y, then x, then z from the left. Most turns are about one axis (a leg's swing, an animal's
    // heading), and a turn of 0 is the identity, which changes no value of the product: its
    // sine and its product are left out.
    const glm::vec3 r = glm::radians(degrees);
    glm::quat q(1, 0, 0, 0);
    bool turned = false;
    const auto then = [&](float angle, const glm::vec3& axis) {
        if (angle == 0) return;
        const glm::quat turn = glm::angleAxis(angle, axis);
        q = turned ? q * turn : turn;
        turned = true;
    };
    then(r.y, glm::vec3(0, 1, 0));
    then(r.x, glm::vec3(1, 0, 0));
    then(r.z, glm::vec3(0, 0, 1));
    return q;
}

glm::vec3 quat_to_euler(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // This element is minus the sine of the pitch. Rounding can carry it just past 1, where asin
    // would return NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: roll folds into yaw
        // At pitch 90 the matrix holds only the difference of yaw and roll: yaw 50 with roll 20
        // comes back as yaw 30, roll 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap_degrees(glm::degrees(x)), wrap_degrees(glm::degrees(y)), wrap_degrees(glm::degrees(z))};
}

Transform::~Transform() {
    if (parent_) parent_->remove_child(*this);
    // Children leave from the front of the ring and become roots with their local values
    // unchanged. Each revision is read while parent_ still counts towards it, and re-based once
    // parent_ is null.
    while (last_child_) {
        Transform& child = *last_child_->next_sibling_;
        const std::uint32_t before = child.revision();
        remove_child(child);
        child.parent_ = nullptr;
        child.rebase_revision(before + 1);
    }
    ++moves_;
}

void Transform::add_child(Transform& child) {
    if (last_child_) {
        // With A and B in the ring and B last, adding C links C to A and B to C.
        child.next_sibling_ = last_child_->next_sibling_;
        last_child_->next_sibling_ = &child;
    } else {
        child.next_sibling_ = &child;
    }
    last_child_ = &child;
}

// The child must be in this ring, since the walk ends only on finding it. Its parent_ is left for
// the caller to change.
void Transform::remove_child(Transform& child) {
    // The one before it in the ring; children leave mostly first to last, so the walk is short.
    Transform* before = last_child_;
    while (before->next_sibling_ != &child) before = before->next_sibling_;
    if (before == &child)
        last_child_ = nullptr;  // it was the only one
    else {
        before->next_sibling_ = child.next_sibling_;
        if (last_child_ == &child) last_child_ = before;
    }
    child.next_sibling_ = nullptr;
}

void Transform::mark_moved() {
    ++moves_;
    ++own_moves_;
}

void Transform::rebase_revision(std::uint32_t revision) {
    // Unsigned wrap-around lets this work under any parent: to give 16 below a parent at 40,
    // own_moves_ becomes 2^32 - 24, and the sum is 16 again.
    own_moves_ = revision - (parent_ ? parent_->revision() : 0);
    ++moves_;
    ++reparents_;
}

void Transform::set_local_position(const glm::vec3& p) {
    local_position_ = p;
    mark_moved();
}

void Transform::set_local_rotation(const glm::quat& r) {
    local_rotation_ = glm::normalize(r);
    mark_moved();
}

void Transform::set_local_scale(const glm::vec3& s) {
    local_scale_ = s;
    mark_moved();
}

void Transform::set_local_pose(const glm::vec3& p, const glm::quat& r, const glm::vec3& s) {
    local_position_ = p;
    local_rotation_ = glm::normalize(r);
    local_scale_ = s;
    mark_moved();
}

glm::vec3 Transform::local_euler_angles() const { return quat_to_euler(local_rotation_); }
void Transform::set_local_euler_angles(const glm::vec3& degrees) { set_local_rotation(euler_to_quat(degrees)); }

// The rows of translate(position) * rotation * scale(scale), written out: the same values as
// multiplying the three matrices, without the products with the zeros and ones of each.
Transform::PoseRows Transform::pose_rows(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    const glm::mat3 turn = glm::mat3_cast(rotation);  // turn[column][row]
    PoseRows out;
    for (int r = 0; r < 3; ++r) out.rows[r] = {turn[0][r] * scale.x, turn[1][r] * scale.y, turn[2][r] * scale.z, position[r]};
    return out;
}

// parent * local for two poses, term for term as the full 4x4 product sums them, less the
// terms the zeros of their bottom rows (0 0 0 1) make nothing of: the position column alone
// gains the parent's position.
Transform::PoseRows Transform::compose(const PoseRows& parent, const PoseRows& local) {
    PoseRows out;
    for (int r = 0; r < 3; ++r) {
        const glm::vec4& p = parent.rows[r];
        out.rows[r] = p.x * local.rows[0] + p.y * local.rows[1] + p.z * local.rows[2];
        // For a parent at x = 10 with scale 2 and a child at local x = 3, the sum above leaves 6
        // in w, and this makes it 16.
        out.rows[r].w += p.w;
    }
    return out;
}

Transform::PoseRows Transform::local_matrix() const { return pose_rows(local_position_, local_rotation_, local_scale_); }

// The parent is brought up to date first and hands back its revision with its matrix, which saves
// a second walk up the parents. own_moves_ starts at 1 and world_revision_ at 0, so the first read
// computes. Const reads write the cache, so they too belong on the engine's one thread.
const Transform::PoseRows& Transform::world_matrix(std::uint32_t& revision) const {
    if (!parent_) {
        revision = own_moves_;
        if (world_revision_ != revision) world_ = local_matrix();
    } else {
        std::uint32_t parent_revision = 0;
        const PoseRows& parent_world = parent_->world_matrix(parent_revision);
        revision = own_moves_ + parent_revision;
        if (world_revision_ != revision) world_ = compose(parent_world, local_matrix());
    }
    world_revision_ = revision;
    return world_;
}

glm::mat4 Transform::local_to_world() const {
    std::uint32_t revision = 0;
    const PoseRows& m = world_matrix(revision);
    // glm::mat4 takes columns, so the rows go in as columns and are transposed.
    return glm::transpose(glm::mat4(m.rows[0], m.rows[1], m.rows[2], glm::vec4(0, 0, 0, 1)));
}

glm::vec3 Transform::position() const {
    if (!parent_) return local_position_;
    std::uint32_t revision = 0;
    const PoseRows& m = world_matrix(revision);
    return {m.rows[0].w, m.rows[1].w, m.rows[2].w};
}

// Multiplies the quaternions up the parents instead of reading the world matrix, whose axes also
// carry scale.
glm::quat Transform::rotation() const {
    glm::quat r = local_rotation_;
    for (const Transform* p = parent_; p; p = p->parent_) r = p->local_rotation_ * r;
    return r;
}

// A plain product per axis that ignores the rotations between levels, so it is exact only while
// those keep the scaled axes aligned.
glm::vec3 Transform::lossy_scale() const {
    glm::vec3 s = local_scale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->local_scale_;
    return s;
}

void Transform::set_position(const glm::vec3& p) {
    set_local_position(parent_ ? parent_->inverse_transform_point(p) : p);
}

void Transform::set_rotation(const glm::quat& r) {
    set_local_rotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

glm::vec3 Transform::euler_angles() const { return quat_to_euler(rotation()); }
void Transform::set_euler_angles(const glm::vec3& degrees) { set_rotation(euler_to_quat(degrees)); }

glm::vec3 Transform::transform_point(const glm::vec3& local) const {
    return glm::vec3(local_to_world() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverse_transform_point(const glm::vec3& world) const {
    return glm::vec3(world_to_local() * glm::vec4(world, 1.0f));
}

void Transform::look_at(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 dir = target - position();
    // A target closer than about 1e-6 gives no direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    const glm::vec3 f = glm::normalize(dir);
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);  // looking along `up`
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    set_rotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::rotate(const glm::vec3& degrees) { set_local_rotation(local_rotation_ * euler_to_quat(degrees)); }

void Transform::set_parent(Transform* parent, bool keep_world) {
    // Parenting to itself or to a descendant would close a loop, and the walks up parent_ would
    // never end.
    if (parent == parent_ || parent == this || (parent && parent->is_child_of(*this))) return;
    // The world pose and the revision are read before relinking, because all three depend on the
    // old parent.
    const glm::vec3 world_position = position();
    const glm::quat world_rotation = rotation();
    const std::uint32_t before = revision();
    if (parent_) parent_->remove_child(*this);
    parent_ = parent;
    if (parent_) parent_->add_child(*this);
    if (keep_world) {
        // Written directly, not through the setters, as rebase_revision below counts the whole
        // change once. local_scale_ is kept, so the world scale follows the new parent.
        local_position_ = parent_ ? parent_->inverse_transform_point(world_position) : world_position;
        local_rotation_ = parent_ ? glm::inverse(parent_->rotation()) * world_rotation : world_rotation;
    }
    rebase_revision(before + 1);
    // Comes last, since the object works out its activity from the new parent_.
    object().on_parent_changed();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::find_descendant(std::string_view name) const {
    for (Transform* child : children()) {
        if (child->object().name == name) return child;
        if (Transform* found = child->find_descendant(name)) return found;
    }
    return nullptr;
}

// Looks at parents of any depth, but a transform is not a child of itself.
bool Transform::is_child_of(const Transform& ancestor) const {
    for (const Transform* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

}  // namespace engine
