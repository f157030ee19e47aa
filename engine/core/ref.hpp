// Safe references between scene objects and components: a Ref reads as null
// once its target has been destroyed, the way a field that points at a shot
// animal or a removed bullet must.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
// The flag a thing shares with the tokens that watch it; whichever lets go last frees it.
struct LifeFlag {
    std::uint32_t holders;  // the thing itself while it lives, and each LifeToken
    bool alive;
};
// From a pool: a herd's thousands of flags lie together, a Ref's look costs no stray cache line.
LifeFlag* new_life_flag();
void free_life_flag(LifeFlag* flag) noexcept;
}  // namespace detail

// A handle on a thing's life, shared by its copies: expired from the moment the thing is
// destroyed, or when it never had one. Like the things themselves, used on one thread.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken& other) : flag_(other.flag_) { hold(flag_); }
    LifeToken(LifeToken&& other) noexcept : flag_(std::exchange(other.flag_, nullptr)) {}
    LifeToken& operator=(const LifeToken& other) {
        hold(other.flag_);
        release(std::exchange(flag_, other.flag_));
        return *this;
    }
    LifeToken& operator=(LifeToken&& other) noexcept {
        if (this != &other) release(std::exchange(flag_, std::exchange(other.flag_, nullptr)));
        return *this;
    }
    ~LifeToken() { release(flag_); }

    bool expired() const { return !flag_ || !flag_->alive; }

private:
    friend class Lifetime;
    explicit LifeToken(detail::LifeFlag* flag) : flag_(flag) { hold(flag_); }
    static void hold(detail::LifeFlag* flag) {
        if (flag) ++flag->holders;
    }
    static void release(detail::LifeFlag* flag) noexcept {
        if (flag && --flag->holders == 0) detail::free_life_flag(flag);
    }
    detail::LifeFlag* flag_ = nullptr;
};

// Base of everything a Ref can point at. The flag its Refs watch is made when the first Ref
// is: most parts of a scene are never pointed at and need none.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    // False from the moment the thing is destroyed (its memory may live to the end of the frame).
    bool alive() const { return alive_; }
    LifeToken token() const {
        if (!alive_) return {};
        if (!flag_) flag_ = detail::new_life_flag();
        return LifeToken(flag_);
    }

protected:
    ~Lifetime() { end_lifetime(); }
    void end_lifetime() {
        alive_ = false;
        if (!flag_) return;
        flag_->alive = false;
        LifeToken::release(std::exchange(flag_, nullptr));
    }

private:
    mutable detail::LifeFlag* flag_ = nullptr;  // held by the thing itself while it lives
    bool alive_ = true;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) token_ = target->token();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The target, or null when it was never set or has been destroyed.
    T* get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { *this = Ref(); }

private:
    T* target_ = nullptr;
    LifeToken token_;
};

}  // namespace engine
