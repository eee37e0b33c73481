#pragma once
// A component's reference to another object or component: a Handle that Instantiate points at the
// copy when its target is inside the hierarchy being copied, and leaves on its target otherwise. So a
// pool's copies, or a projectile's, refer to their own parts, and to the same outside objects as
// their template. Components keep their references in Refs; Handle stays the plain 8-byte id the
// engine's own lists and passing around use, and the two convert freely.
#include <cstddef>

#include "engine/core/ComponentCopy.h"
#include "engine/core/Handle.h"

namespace Engine {

template <class T>
class Ref : public Handle<T> {
public:
    using Handle<T>::Handle;
    Ref() = default;
    Ref(const Handle<T>& handle) : Handle<T>(handle) {}
    Ref(const Ref& other) : Handle<T>(other) { ComponentCopy::Note(*this); }
    Ref& operator=(const Ref&) = default;
    Ref& operator=(const Handle<T>& handle) {
        Handle<T>::operator=(handle);
        return *this;
    }
    Ref& operator=(T* target) {
        this->Reset(target);
        return *this;
    }
    ~Ref() { ComponentCopy::Forget(*this); }
};

}  // namespace Engine
