#pragma once
// What the hand and trident volumes do with the objects they are given: switch them on or off when
// they are set, and tell whether the collider that entered belongs to one of them.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace Thalvor::Prototype {

inline void SetActiveIfSet(const Engine::Ref<Engine::GameObject>& object, bool value) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(value);
}

inline bool IsObject(const Engine::Collider& other, const Engine::Ref<Engine::GameObject>& object) {
    return object && &other.GetGameObject() == object.Get();
}

}  // namespace Thalvor::Prototype
