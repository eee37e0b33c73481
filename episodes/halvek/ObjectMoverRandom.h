#pragma once
// Eases an object from where it starts toward one of several preset offsets, picked at random when
// the component starts. The approach slows as the object nears the point and stops while the
// episode's timeline is paused.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace Engine {
class Timeline;
}

namespace Halvek {

class ObjectMoverRandom : public Engine::Component {
public:
    struct instanceList {
        int ThisID = 0;
        std::string note;
        float xMaxPosition = 10.0f;
        float yMaxPosition = 10.0f;
        float zMaxPosition = 10.0f;
        float speed = 1.0f;
    };

    // Scene settings.
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<Engine::GameObject> MoveObject;
    Engine::Vector3 targetPosition{0.0f};
    Engine::Vector3 basePosition{0.0f};
    float xMaxPosition = 0.0f;
    float yMaxPosition = 0.0f;
    float zMaxPosition = 0.0f;
    float speed = 0.0f;
    std::vector<instanceList> InstanceList;

    void OnCreate() override;
    void OnBegin() override;
    void Tick() override;

private:
    // Without presets there is nothing to move toward; said once, at start.
    bool moving = false;
};

}  // namespace Halvek
