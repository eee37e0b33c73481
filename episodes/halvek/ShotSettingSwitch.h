#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Halvek {

class ShotController;

// The base of the level script's switches that set one value of the shot director on the first
// frame after they are switched on, and then switch themselves off.
class ShotSettingSwitch : public Engine::Component {
public:
    void OnActivate() override { due = true; }
    void Tick() override;

protected:
    // The director to set, or none.
    virtual ShotController* Director() const = 0;
    virtual void Apply(ShotController& director) = 0;
    // The director on `holder`'s object, or none.
    static ShotController* DirectorOn(const Engine::Ref<Engine::GameObject>& holder);

private:
    bool due = false;
};

}  // namespace Halvek
