/*
 * Forwards interface look-ups from a component to its scene object, so the rules of
 * ObjectExtensions hold: a T that is no interface gives nullptr or an empty vector.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "framework/app/ObjectExtensions.h"

namespace QuorvexVR {

// The same over a component's scene object.
class ComponentExtensions {
public:
    template <class T>
    static T* GetInterface(const Engine::Component& component) {
        return ObjectExtensions::GetInterface<T>(component.GetGameObject());
    }
    template <class T>
    static std::vector<T*> GetInterfaces(const Engine::Component& component) {
        return ObjectExtensions::GetInterfaces<T>(component.GetGameObject());
    }
};

}  // namespace QuorvexVR
