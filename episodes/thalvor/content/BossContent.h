#pragma once
// Scene content of the boss "Boss_Blockout": a kinematic body on the "Boss" layer with its tail, the
// behaviour, movement, animator and hit relay, the path follower it swims after (an object of its
// own, set on the waypoint ahead of the player's start), the weak points of the three phases with
// their target rings and burst effects, and the ram volume round its body that stuns it when the
// player dashes into it. The end cave's end-game volume, where the chase ends, is built here too.
#include <vector>

#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace QuorvexVR::Application::Pools {
class Pool;
}
namespace Thalvor {
class ThalvorGameManager;
}
namespace Thalvor::Environment {
class LevelController;
class Waypoint;
}  // namespace Thalvor::Environment
namespace Thalvor::Player {
class ObstacleRam;
class PlayerControl;
}  // namespace Thalvor::Player
namespace Thalvor::Prototype {
class DeviceController;
}
namespace Common {
class HapticFeedback;
}
namespace Thalvor::Boss {
class BossAI;
class BossIntroTrigger;
class BossHitSpotControl;
class BossHitWeak;
class BossMovement;
class WaypointFollow;
}  // namespace Thalvor::Boss

namespace Thalvor::Content {

struct ModuleKind;

class BossContent {
public:
    // The body's box: width, height, length (z, the way it swims).
    static constexpr float BodyWidth = 16.0f, BodyHeight = 12.0f, BodyLength = 30.0f;
    static constexpr float WeakPointRadius = 3.0f;
    // How far beyond the body the ram volume reaches.
    static constexpr float RamReach = 6.0f;
    // The starting cave's seal: how far beyond the intro volume it stands, and its pieces.
    static constexpr float IntroSealDepth = 10.0f;
    static constexpr int IntroRubble = 6;
    // Weak points per phase: two, the three eyes, four.
    static constexpr int PhaseOnePoints = 2, PhaseTwoPoints = 3, PhaseThreePoints = 4;

    struct Links {
        Player::PlayerControl* player = nullptr;
        ThalvorGameManager* manager = nullptr;
        Environment::LevelController* controller = nullptr;
        Prototype::DeviceController* hand = nullptr;
        // The waypoint the boss starts on.
        Environment::Waypoint* start = nullptr;
    };

    struct Parts {
        Engine::Handle<Engine::GameObject> boss;
        Engine::Handle<Thalvor::Boss::BossAI> ai;
        Engine::Handle<Thalvor::Boss::BossMovement> movement;
        Engine::Handle<Thalvor::Boss::WaypointFollow> follower;
        Engine::Handle<Thalvor::Boss::BossHitSpotControl> spots;
        // Per phase, in the order the hit-spot control switches them.
        std::vector<std::vector<Engine::Handle<Thalvor::Boss::BossHitWeak>>> weakPoints;
        Engine::Handle<Player::ObstacleRam> ram;
        Engine::Handle<QuorvexVR::Application::Pools::Pool> burstPool;
    };

    // The boss object with its behaviour and movement, before the rest of the level refers to it.
    static Engine::GameObject& Create(Engine::Scene& scene);
    // Everything else, once the player and the track are there.
    static Parts Build(Engine::Scene& scene, Engine::GameObject& boss, const Links& links);
    // The end-game volume across the last cave, ahead of the outro volume.
    static void BuildEndgameVolume(Engine::GameObject& module, const ModuleKind& kind);
    // The seal of rock across the starting cave ahead of the boss, which it bursts through as the
    // chase begins, rubble flying and both hands shaking.
    static Thalvor::Boss::BossIntroTrigger& BuildIntroVolume(Engine::GameObject& module, const ModuleKind& kind,
                                                             Common::HapticFeedback* left, Common::HapticFeedback* right);
};

}  // namespace Thalvor::Content
