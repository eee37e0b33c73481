#pragma once
// The user-interface event system: a component that, once per frame in the Tick phase (early, after
// the application object), runs its current input module while the application has focus. Only the
// world's current event system (the first one enabled) ticks. It casts pointers through every
// registered raycaster and keeps the selected object.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"

namespace Engine {

class BaseInputModule;
class GameObject;
class PointerEventData;

class EventSystem : public Component {
public:
    EventSystem();

    // The current event system of the current world; none when no event system is enabled.
    static EventSystem* Current();

    int ExecutionOrder() const override { return -900; }
    void OnActivate() override;
    void OnDeactivate() override;
    void Tick() override;
    void OnAppFocus(bool hasFocus) override;

    bool IsFocused() const { return hasFocus; }
    // The first active and enabled input module on this object.
    BaseInputModule* CurrentInputModule() const;

    // Every registered raycaster's hits for the pointer, sorted: the camera drawn last first, then
    // the higher sorting order, then raycasters by their nearest hit, within one raycaster the
    // greater graphic depth, then the nearer hit, then the order found. `results` is cleared first
    // and reused.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    static bool RaycastComparer(const RaycastResult& a, const RaycastResult& b);

    GameObject* CurrentSelectedGameObject() const { return selected.Get(); }
    bool AlreadySelecting() const { return selecting; }
    // Deselects the old object and selects the new one, each told with `data`. Selecting from inside
    // a select or deselect handler is refused with an error.
    void SetSelectedGameObject(GameObject* object, BaseEventData& data);
    void SetSelectedGameObject(GameObject* object);

protected:
    bool hasFocus = true;

private:
    RunState<Handle<GameObject>> selected;
    RunState<bool> selecting;
    // The input modules on this object, in component order, found again when the object changes.
    struct Modules {
        bool found = false;
        std::uint64_t version = 0;
        std::vector<Handle<BaseInputModule>> list;
    };
    mutable RunState<Modules> modules;
    // Its event system is this one, in a copy too (a Ref).
    BaseEventData dummyData;
};

}  // namespace Engine
