#pragma once
// Test aid: lays out a fixed row of module instances placed in the scene and links them as the track
// would, so a stretch of track can be tried without the builder.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
}

namespace Thalvor {

class LevelModuleTester : public Engine::Component {
public:
    struct levelModuleList {
        Engine::Ref<Engine::GameObject> moduleTemplate;
        Engine::Ref<Engine::GameObject> temp;
        Engine::Ref<Engine::GameObject> instance;
    };

    std::vector<levelModuleList> modules;
    std::vector<levelModuleList> modulesCutoff;
    bool gameRunning = false;

    void OnCreate() override;
    void OnBegin() override;
};

}  // namespace Thalvor
