// Position, rotation and scale of a scene object, local to its parent.
// Axes: +x right, +y up, +z forward; positive yaw turns +z toward +x and
// positive pitch looks down. Euler angles are degrees, applied z, then x, then y.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

// Every scene object is one (see SceneObject), and a transform is never made apart from its
// object: object() finds the object from the transform's own address.
class Transform {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const;  // defined in scene_object.hpp

    // Local values, relative to the parent.
    const glm::vec3& local_position() const { return local_position_; }
    const glm::quat& local_rotation() const { return local_rotation_; }
    const glm::vec3& local_scale() const { return local_scale_; }
    void set_local_position(const glm::vec3& p);
    void set_local_rotation(const glm::quat& r);
    void set_local_scale(const glm::vec3& s);
    // All three at once: one move, where three sets would be three (an animated part's pose).
    void set_local_pose(const glm::vec3& p, const glm::quat& r, const glm::vec3& s);
    glm::vec3 local_euler_angles() const;
    void set_local_euler_angles(const glm::vec3& degrees);

    // World values.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossy_scale() const;
    void set_position(const glm::vec3& p);
    void set_rotation(const glm::quat& r);
    glm::vec3 euler_angles() const;
    void set_euler_angles(const glm::vec3& degrees);
    glm::mat4 local_to_world() const;
    // Asks the processor for the memory a world-pose read of this transform touches, ahead of
    // the read: for loops over many objects that lie apart in memory.
    // (Objects are aligned to 16 bytes, not to a cache line: a field may begin in one line and
    // end in the next, so both of its ends are asked for.)
    void prefetch() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&world_);
        __builtin_prefetch(last_byte(world_));
    }
    // The same for the memory a set of the local pose writes.
    void prefetch_local_pose() const {
        __builtin_prefetch(this, 1);
        __builtin_prefetch(last_byte(local_scale_), 1);
    }
    glm::mat4 world_to_local() const { return glm::inverse(local_to_world()); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 transform_point(const glm::vec3& local) const;
    glm::vec3 transform_direction(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 inverse_transform_point(const glm::vec3& world) const;

    // Moves by `offset` in world space.
    void translate(const glm::vec3& offset) { set_position(position() + offset); }
    // Turns so that forward points at `target`, keeping `up` as upright as possible.
    void look_at(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));
    // Turns by Euler degrees about the local axes.
    void rotate(const glm::vec3& degrees);

    // Hierarchy. Re-parenting keeps the world pose when keep_world is true.
    Transform* parent() const { return parent_; }
    void set_parent(Transform* parent, bool keep_world = true);
    class Children;
    // The children, in the order they were given this parent. A view: re-parenting one of them
    // while walking it changes what the walk meets, so copy it out first when that may happen.
    Children children() const;
    Transform* root();
    // First descendant (depth first, this one excluded) with that name, or null.
    Transform* find_descendant(std::string_view name) const;
    bool is_child_of(const Transform& ancestor) const;

    // Grows whenever this transform's world pose may have changed: every set on it and every
    // set on one of its parents adds one, and so does a change of parent. Physics compares it
    // to its own copy to know which colliders to move; the animation player tells the sets on
    // a part itself (what it gained beyond its parent) from those on its parents. A count of 32
    // bits, read by equality and by differences: it comes round to an old value only after
    // some four billion moves, months of play at the rate a part is posed.
    std::uint32_t revision() const { return parent_ ? own_moves_ + parent_->revision() : own_moves_; }
    // Grows whenever any transform of the process moves: while it stands still, no
    // revision has changed, so physics need not look at each of its colliders.
    static std::uint64_t moves() { return moves_; }
    // Grows whenever any transform of the process changes parent or loses it.
    static std::uint64_t reparents() { return reparents_; }

private:
    friend class SceneObject;
    Transform() = default;
    ~Transform();

    // The child list: a ring through next_sibling_, held by its last child, so that adding at
    // the end is one step and no list is allocated.
    void add_child(Transform& child);
    void remove_child(Transform& child);

    void mark_moved();
    // Re-bases own_moves_ after a change of parent so that the revision, now counted over
    // other parents, is `revision` (which must differ from the one before, for this transform
    // and for everything below it).
    void rebase_revision(std::uint32_t revision);
    // A pose as the top three rows of its 4x4 matrix (the bottom row is always 0 0 0 1): a row
    // is the share of the three axes and of the position in one world axis, four numbers that
    // one vector instruction works on together.
    struct PoseRows {
        glm::vec4 rows[3];
    };
    template <class Field>
    static const char* last_byte(const Field& field) {
        return reinterpret_cast<const char*>(&field) + sizeof(Field) - 1;
    }
    static PoseRows pose_rows(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);
    static PoseRows compose(const PoseRows& parent, const PoseRows& local);
    PoseRows local_matrix() const;
    // The world matrix, brought up to date, and this transform's revision.
    const PoseRows& world_matrix(std::uint32_t& revision) const;

    // The engine runs on one thread; a count shared by several runtimes only makes each
    // of them look a little more often.
    static inline std::uint64_t moves_ = 0;
    static inline std::uint64_t reparents_ = 0;

    // What an animation pose writes and a revision reads come first, together in memory: a
    // herd's thousands of parts are posed every frame.
    Transform* parent_ = nullptr;
    // Sets on this transform itself (and re-basing after a change of parent): a move costs one
    // increment whatever lies below, and the revision sums these counts up the parents. Unsigned
    // wrap-around is intended: only sums and differences of them are read.
    std::uint32_t own_moves_ = 1;
    mutable std::uint32_t world_revision_ = 0;  // the revision world_ was computed at; 0: never
    glm::vec3 local_position_{0.0f};
    glm::quat local_rotation_{1, 0, 0, 0};
    glm::vec3 local_scale_{1.0f};
    Transform* last_child_ = nullptr;    // its next_sibling_ is the first child
    Transform* next_sibling_ = nullptr;  // in the parent's ring; null without a parent
    mutable PoseRows world_{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
};

class Transform::Children {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Transform*;
        using difference_type = std::ptrdiff_t;
        using pointer = Transform* const*;
        using reference = Transform* const&;

        iterator() = default;
        reference operator*() const { return at_; }
        iterator& operator++() {
            at_ = at_ == last_ ? nullptr : at_->next_sibling_;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }

    private:
        friend class Children;
        iterator(Transform* at, Transform* last) : at_(at), last_(last) {}
        Transform* at_ = nullptr;  // null past the end
        Transform* last_ = nullptr;
    };

    iterator begin() const { return last_ ? iterator(last_->next_sibling_, last_) : iterator(); }
    iterator end() const { return {}; }
    bool empty() const { return last_ == nullptr; }
    Transform* front() const { return last_ ? last_->next_sibling_ : nullptr; }

private:
    friend class Transform;
    explicit Children(Transform* last) : last_(last) {}
    Transform* last_;
};

inline Transform::Children Transform::children() const { return Children(last_child_); }

// Euler degrees (z, then x, then y) to a rotation, and back.
glm::quat euler_to_quat(const glm::vec3& degrees);
glm::vec3 quat_to_euler(const glm::quat& q);

}  // namespace engine
