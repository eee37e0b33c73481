#pragma once
// The steps the running level's scene is built in, shared by its content files.
#include "episodes/zephran/content/ZephranScene.h"

namespace Engine {
class AudioListener;
}

namespace Zephran::Content::Steps {

// Track: the tube, its path, the volumes along it and the finish.
Engine::SplinePath& BuildTube(Engine::Scene& scene);
void BuildObstacles(Engine::Scene& scene, ZephranManager& manager);
void BuildTrains(Engine::Scene& scene, ZephranManager& manager);
ZephranPoint& BuildFinish(Engine::Scene& scene, ZephranManager& manager);

// Runner and rival.
struct Runner {
    ZephranController* controller = nullptr;
    Engine::GameObject* body = nullptr;
    Engine::GameObject* head = nullptr;
    Engine::AudioListener* listener = nullptr;
};
Runner BuildRunner(Engine::Scene& scene, Engine::SplinePath& path);
SurgeController& BuildRival(Engine::Scene& scene);




}  // namespace Zephran::Content::Steps
