#pragma once
// Interface look-ups over a scene object's components. A scene object "implements" an interface
// when one of its components does. An interface here is an abstract polymorphic class that is not
// itself a component; asking for anything else is a programming error, logged, with an empty answer.
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace QuorvexVR {

class ObjectExtensions {
public:
    template <class T>
    static constexpr bool IsInterface = std::is_polymorphic_v<T> && std::is_abstract_v<T> && !std::is_base_of_v<Engine::Component, T>;

    // The first component of the object, in component order, that implements T; none otherwise.
    template <class T>
    static T* GetInterface(const Engine::GameObject& inObj) {
        if constexpr (!IsInterface<T>) {
            ReportNotAnInterface(typeid(T));
            return nullptr;
        } else {
            return inObj.GetComponent<T>();
        }
    }

    // Every component of the object that implements T, in component order.
    template <class T>
    static std::vector<T*> GetInterfaces(const Engine::GameObject& inObj) {
        std::vector<T*> found;
        if constexpr (!IsInterface<T>) {
            ReportNotAnInterface(typeid(T));
        } else {
            inObj.GetComponents<T>(found);
        }
        return found;
    }

private:
    static void ReportNotAnInterface(const std::type_info& type);
};

}  // namespace QuorvexVR
