#pragma once
// Base of the input modules: the component on an event system's object that turns a device into
// pointer events. The event system calls Process on its current module once per tick.
#include "engine/core/Component.h"

namespace Engine {

class EventSystem;
class GameObject;
class PointerEventData;

class BaseInputModule : public Component {
public:
    virtual void Process() = 0;

    // The event system on the same object.
    EventSystem* GetEventSystem() const;

    // Moves the pointer onto `newEnterTarget` (none: off everything). Objects the pointer leaves get
    // an exit event, innermost first, and those it enters an enter event, innermost first; the
    // ancestors the old and the new object share are neither left nor entered. The record's entered
    // object and hovered list follow.
    static void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget);
    // The nearest object that is, or is an ancestor of, both; none when they share no root.
    static GameObject* FindCommonRoot(GameObject* a, GameObject* b);
};

}  // namespace Engine
