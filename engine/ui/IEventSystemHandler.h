#pragma once
// The base of the user-interface event interfaces a component implements to take pointer and
// selection events. An object "handles events" when one of its active and enabled components
// implements any of them.
namespace Engine {

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

}  // namespace Engine
