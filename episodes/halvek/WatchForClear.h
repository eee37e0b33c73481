#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Halvek {

class ShotController;

// Waits for the frame on which the shot director lists no shooter, then hides and shows its objects
// and switches itself off: the level's next stage once every shooter is gone.
class WatchForClear : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> hideObjects;
    std::vector<Engine::Ref<Engine::GameObject>> showObjects;

    void OnBegin() override;
    void Tick() override;

private:
    Engine::Ref<ShotController> shotControllerRef;
};

}  // namespace Halvek
