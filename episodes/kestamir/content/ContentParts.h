#pragma once
// The builders of the flying level's parts, each onto the level record the scene passes along.
#include "episodes/kestamir/content/KestamirScene.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Kestamir::Content {

void AddTimeline(Engine::GameObject& object);

namespace PlayerContent {
void Build(Engine::Scene& scene, KestamirScene::Level& level);
}
namespace CourseContent {
void Build(Engine::Scene& scene, KestamirScene::Level& level, const KestamirTuning& tuning);
}
namespace EnemyContent {
void Build(Engine::Scene& scene, KestamirScene::Level& level, const KestamirTuning& tuning);
}
namespace StrikeContent {
void Build(KestamirScene::Level& level, const KestamirTuning& tuning);
}

}  // namespace Kestamir::Content
