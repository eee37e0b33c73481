#pragma once
// Checked references across objects. Every scene object and component carries a life token that is
// cleared when the engine frees it; a Handle reads as none from then on, so code that keeps a
// reference to something another system destroyed sees "gone" instead of touching freed memory.
#include <memory>

namespace Engine {

struct LifeToken {
    bool alive = true;
};

class Lifetime {
public:
    Lifetime() : token(std::make_shared<LifeToken>()) {}
    // A copy is a new object with a life of its own.
    Lifetime(const Lifetime&) : token(std::make_shared<LifeToken>()) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() { token->alive = false; }

    const std::shared_ptr<LifeToken>& Token() const { return token; }
    bool IsAlive() const { return token->alive; }
    // Marks the object gone before its memory is released (end-of-frame destroy).
    void Expire() { token->alive = false; }

private:
    std::shared_ptr<LifeToken> token;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : ptr(other.ptr), token(other.token) {}

    void Reset(T* target = nullptr) {
        ptr = target;
        token = target ? target->GetLifetime().Token() : nullptr;
    }
    T* Get() const { return (token && token->alive) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    // True when a target was set and has since been destroyed.
    bool IsDestroyed() const { return token && !token->alive; }

private:
    template <class U> friend class Handle;
    T* ptr = nullptr;
    std::shared_ptr<LifeToken> token;
};

}  // namespace Engine
