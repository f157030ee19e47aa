// Safe references between scene objects and components: a Ref reads as null
// once its target has been destroyed, the way a field that points at a shot
// animal or a removed bullet must.
#pragma once

#include <memory>

namespace engine {

// Base of everything a Ref can point at: holds the token that dies with it.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    // False from the moment the thing is destroyed (its memory may live to the end of the frame).
    bool alive() const { return token_ != nullptr; }
    std::weak_ptr<const void> token() const { return token_; }

protected:
    ~Lifetime() = default;
    void end_lifetime() { token_.reset(); }

private:
    std::shared_ptr<const void> token_ = std::make_shared<char>();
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
    std::weak_ptr<const void> token_;
};

}  // namespace engine
