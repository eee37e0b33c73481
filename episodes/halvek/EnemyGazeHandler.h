#pragma once
// On an enemy's gaze target: when the reticle's dwell selects it, the arm of the gameplay manager's
// WeaponHolder fires a burst.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"

namespace Halvek {

class HalvekGameplayManager;

class EnemyGazeHandler : public Engine::Component,
                         public Engine::IPointerEnterHandler,
                         public Engine::IPointerExitHandler,
                         public Engine::IPointerClickHandler {
public:
    void OnBegin() override;
    void OnPointerEnter(Engine::PointerEventData&) override {}
    void OnPointerExit(Engine::PointerEventData&) override {}
    void OnPointerClick(Engine::PointerEventData& eventData) override;

private:
    Engine::Ref<HalvekGameplayManager> halvekGameplaymanagerRef;
    Engine::Ref<Engine::GameObject> weaponHolder;
};

}  // namespace Halvek
