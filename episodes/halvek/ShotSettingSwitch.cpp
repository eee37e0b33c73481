/*
 * Acts once per activation: OnActivate arms due, and Tick clears it, applies the value if a
 * director is found, and switches the object off either way.
 */
#include "episodes/halvek/ShotSettingSwitch.h"

#include "engine/core/GameObject.h"
#include "episodes/halvek/ShotController.h"

namespace Halvek {

void ShotSettingSwitch::Tick() {
    if (!due) return;
    due = false;
    if (ShotController* director = Director()) Apply(*director);
    GetGameObject().SetActive(false);
}

ShotController* ShotSettingSwitch::DirectorOn(const Engine::Ref<Engine::GameObject>& holder) {
    Engine::GameObject* object = holder.Get();
    return object ? object->GetComponent<ShotController>() : nullptr;
}

}  // namespace Halvek
