#include "episodes/corvane/content/CorvaneScene.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/Image.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/ExplosionFXLocator.h"
#include "episodes/corvane/TimerDisable.h"
#include "episodes/corvane/TimerEvents.h"
#include "episodes/corvane/car/CarUserControl.h"
#include "episodes/corvane/car/ai/CarAiControl.h"
#include "episodes/corvane/car/health/CollisionDamage.h"
#include "episodes/corvane/game/AnimatorEventFire.h"
#include "episodes/corvane/game/EventDelay.h"
#include "episodes/corvane/ui/DamageUISlider.h"
#include "framework/blocks/InteractionEvents.h"
#include "framework/blocks/ObjectHealth.h"

namespace Corvane::Content {

using Engine::Vector3;
using QuorvexVR::Application::Game::ObjectHealth;

namespace {

// Wall pieces along the centre line, this far apart.
constexpr float WallPiece = 8.0f;
// Where the player's car starts along the circuit, behind the enemies' grid.
constexpr float GridStart = 4.0f;
// The play area reaches this far below the ground and above it: a car thrown up stays in, one that
// has fallen off the ground's edge is out.
constexpr float PlayAreaBelow = 5.0f;
constexpr float PlayAreaAbove = 45.0f;

}  // namespace

CorvaneTuning::CorvaneTuning() {
    track.enemies = CorvaneScene::EnemyCars;
    track.standInDriver = false;
    track.straight = 300.0f;
    track.radius = 90.0f;
    track.width = 18.0f;
    // Fast enough to turn (the spin filter holds a car below 30 m/s nearly straight) and slow
    // enough for the bends at full throttle; the speed zone and the boost add a little.
    track.car.topspeed = 100.0f;
    track.boostSpeed = 115;
}

void CorvaneScene::Register(Engine::SceneRegistry& registry, CorvaneTuning tuning) {
    registry.Register(SceneName, [tuning](Engine::Scene& scene) { BuildTuned(scene, tuning); });
}

void CorvaneScene::Build(Engine::Scene& scene) { BuildTuned(scene, CorvaneTuning{}); }

CorvaneScene::Level CorvaneScene::BuildTuned(Engine::Scene& scene, const CorvaneTuning& tuning) {
    Level level;
    level.track = TestTrack::Build(scene, tuning.track);
    BuildWalls(scene, level, tuning.track);
    SetUpPlayer(level, tuning);
    PlaceOnGrid(level, tuning.track);
    SetUpEnemies(level);
    SetUpScoring(level, tuning);
    BuildRaceClock(scene, level, tuning);
    BindEnd(level);
    BuildPlayArea(scene, level, tuning.track);
    BuildHud(level);
    BuildImpactEffect(scene);
    CentreOnThePlayer(scene, level);
    return level;
}

// Low walls along both edges of the circuit, so a car carried wide in a bend slides along the wall
// instead of leaving the track.
void CorvaneScene::BuildWalls(Engine::Scene& scene, Level& level, const TestTrackTuning& tuning) {
    const int layer = scene.GetWorld().GetLayers().NameToLayer("Environment");
    const float length = TestTrack::Length(tuning);
    const int pieces = static_cast<int>(std::ceil(length / WallPiece));
    Engine::GameObject& walls = scene.CreateGameObject("Walls");
    for (int k = 0; k < pieces; ++k) {
        const float d = length * static_cast<float>(k) / static_cast<float>(pieces);
        const Vector3 heading = TestTrack::Heading(tuning, d);
        const Vector3 right = Engine::Vector::Cross(Vector3(0, 1, 0), heading);
        for (const float side : {-1.0f, 1.0f}) {
            Engine::GameObject& piece = walls.CreateChild(side < 0 ? "Wall Left" : "Wall Right");
            const Vector3 at = TestTrack::CentreLine(tuning, d) + right * (side * (tuning.width / 2.0f + 0.75f)) + Vector3(0, 0.75f, 0);
            piece.GetTransform().SetPositionAndRotation(at, Engine::Quat::LookRotation(heading));
            // Long enough to close the gaps on the outside of the bends.
            piece.AddComponent<Engine::BoxCollider>().SetSize(Vector3(1.5f, 1.5f, WallPiece * 1.25f));
            piece.SetLayer(layer);
            level.walls.push_back(&piece);
        }
    }
}

// The player steers by the head; its car rams with the full damage of an enemy's health.
void CorvaneScene::SetUpPlayer(Level& level, const CorvaneTuning& tuning) {
    Engine::GameObject& car = *level.track.player.root;
    auto& driver = *car.GetComponent<Car::CarUserControl>();
    driver.SetObjectSteeringSensitivity(tuning.steeringSensitivity);
    auto& ram = car.AddComponent<Car::Health::CollisionDamage>();
    ram.Damage = tuning.ramDamage;
    ram.registerCollisionDelay = tuning.ramDelay;
    ram.CorvaneGameManager = level.track.manager;
}

// The player's car behind the last of the enemy cars, which the countdown lets go first.
void CorvaneScene::PlaceOnGrid(Level& level, const TestTrackTuning& tuning) {
    Engine::Transform& car = level.track.player.root->GetTransform();
    const float height = car.Position().y;
    Vector3 at = TestTrack::CentreLine(tuning, GridStart);
    at.y = height;
    car.SetPositionAndRotation(at, Engine::Quat::LookRotation(TestTrack::Heading(tuning, GridStart)));
}

// A killed enemy car leaves the race.
void CorvaneScene::SetUpEnemies(Level& level) {
    for (const CarContent::EnemyParts& enemy : level.track.enemies) {
        auto* health = enemy.car.root->GetComponent<ObjectHealth>();
        if (!health) continue;
        health->onDeath.AddListener([car = Engine::Handle<Engine::GameObject>(enemy.car.root)](Engine::GameObject&) {
            if (Engine::GameObject* gone = car.Get()) gone->SetActive(false);
        });
    }
}

void CorvaneScene::SetUpScoring(Level& level, const CorvaneTuning& tuning) {
    CorvaneGameManager& manager = *level.track.manager;
    manager.PointsForBoostingOverRamp = tuning.pointsPerRampBoost;
    manager.PointsForCannonKills = tuning.pointsPerCannonKill;
    manager.PointsForMachineGunKills = tuning.pointsPerMachineGunKill;
}

// The race's clock, off until the car first drives; its one entry is the win, relayed to the
// manager, and the quit a few seconds after it.
void CorvaneScene::BuildRaceClock(Engine::Scene&, Level& level, const CorvaneTuning& tuning) {
    Engine::GameObject& managers = *level.track.managers;
    level.relay = &managers.AddComponent<Game::AnimatorEventFire>();
    level.quitDelay = &managers.AddComponent<Game::EventDelay>();
    level.quitDelay->delay = tuning.quitDelay;

    Engine::GameObject& clock = managers.CreateChild("Race Clock");
    auto& timer = clock.AddComponent<TimerEvents>();
    timer.timeline = managers.GetComponent<Engine::Timeline>();
    TimerEvents::instanceList finish;
    finish.note = "race over";
    finish.duration = tuning.raceSeconds;
    finish.thisEvent.AddListener([relay = Engine::Handle<Game::AnimatorEventFire>(level.relay)] {
        if (Game::AnimatorEventFire* fire = relay.Get()) fire->PlayerWin();
    });
    timer.InstanceList.push_back(std::move(finish));
    clock.SetActive(false);
    level.raceClock = &clock;
    level.raceTimer = &timer;
}

// The race starts with the car's first drive; the win stops the car, marks the score won and quits
// after the delay; the player car's death loses at once.
void CorvaneScene::BindEnd(Level& level) {
    Engine::GameObject& car = *level.track.player.root;
    auto& driver = *car.GetComponent<Car::CarUserControl>();
    const Engine::Handle<CorvaneGameManager> manager(level.track.manager);
    const Engine::Handle<Car::CarUserControl> user(&driver);
    const Engine::Handle<Game::AnimatorEventFire> relay(level.relay);
    const Engine::Handle<Game::EventDelay> delay(level.quitDelay);
    driver.drivingStart.AddListener([clock = Engine::Handle<Engine::GameObject>(level.raceClock)] {
        if (Engine::GameObject* o = clock.Get()) o->SetActive(true);
    });
    level.relay->playerWinFire.AddListener([manager, user, delay] {
        if (CorvaneGameManager* m = manager.Get()) m->Win();
        if (Car::CarUserControl* u = user.Get()) u->StopDriving();
        if (Game::EventDelay* d = delay.Get()) d->StartDelay();
    });
    level.quitDelay->timedEvent.AddListener([manager] {
        if (CorvaneGameManager* m = manager.Get()) m->GameQuit();
    });
    level.relay->playerLoseFire.AddListener([manager] {
        if (CorvaneGameManager* m = manager.Get()) m->Lose();
    });
    if (auto* health = car.GetComponent<ObjectHealth>())
        health->onDeath.AddListener([relay](Engine::GameObject&) {
            if (Game::AnimatorEventFire* fire = relay.Get()) fire->PlayerLose();
        });
}

// The volume over the whole ground the car can drive on: the player's car leaving it (falling off the
// edge) pauses the game clocks until the catch volume below has put it back at the start. A volume
// that left ground outside it would hold a car that stopped there paused for good. Only the car's
// body counts, so its wheels and other cars change nothing; its layer keeps rays and shots from
// seeing it.
void CorvaneScene::BuildPlayArea(Engine::Scene& scene, Level& level, const TestTrackTuning& tuning) {
    Engine::GameObject& area = scene.CreateGameObject("Play Area");
    area.SetLayer(scene.GetWorld().GetLayers().NameToLayer("Ignore Raycast"));
    area.GetTransform().SetPosition(Vector3(0.0f, (PlayAreaAbove - PlayAreaBelow) / 2.0f, 0.0f));
    auto& box = area.AddComponent<Engine::BoxCollider>();
    box.SetSize(Vector3(TestTrack::GroundAcross(tuning), PlayAreaAbove + PlayAreaBelow, TestTrack::GroundAlong(tuning)));
    box.SetIsTrigger(true);
    auto& relay = area.AddComponent<QuorvexVR::Application::Game::InteractionEvents>();
    const Engine::Handle<CorvaneGameManager> manager(level.track.manager);
    const Engine::Handle<Engine::GameObject> car(level.track.player.root);
    auto pause = [manager, car](bool out) {
        return [manager, car, out](Engine::Collider& other) {
            if (&other.GetGameObject() != car.Get()) return;
            if (CorvaneGameManager* m = manager.Get()) m->OutOfAreaPause(out);
        };
    };
    relay.onVolumeExitEvent.AddListener(pause(true));
    relay.onVolumeEnterEvent.AddListener(pause(false));
    level.playArea = &area;
}

// The car's health gauge before the player's eyes, beside the boost gauge: its fill follows the
// damage, and it blinks once the car is low on health.
void CorvaneScene::BuildHud(Level& level) {
    Engine::GameObject& car = *level.track.player.root;
    Engine::GameObject& head = car.GetTransform().Find("Camera Holder/Main Camera")->GetGameObject();
    Engine::GameObject& gauge = head.CreateChild("Health Gauge");
    auto& fill = gauge.AddComponent<Engine::Image>();
    fill.type = Engine::ImageType::Filled;
    auto& slider = gauge.AddComponent<UI::DamageUISlider>();
    auto* health = car.GetComponent<ObjectHealth>();
    slider.ObjectHealth = health;
    slider.HealthGaugeFill = &fill;
    slider.MaxHealthUIColor = Engine::Color{0.2f, 0.9f, 0.3f, 1.0f};
    slider.LowHealthUIColor = Engine::Color{0.9f, 0.1f, 0.1f, 1.0f};
    slider.hitflashDuration = 0.6f;
    health->lowHealth = 250;
    const Engine::Handle<UI::DamageUISlider> shown(&slider);
    health->onDamageReceived.AddListener([shown](Engine::GameObject&) {
        if (UI::DamageUISlider* s = shown.Get()) s->UpdateDamageUI();
    });
    health->onLowHealth.AddListener([shown](Engine::GameObject&) {
        if (UI::DamageUISlider* s = shown.Get()) s->DamageUILowHealth();
    });
    level.healthGauge = &slider;
}

// The player's projectiles' impact effect, its one child placed where a shot lands.
void CorvaneScene::BuildImpactEffect(Engine::Scene& scene) {
    Engine::GameObject& group = scene.CreateGameObject(ExplosionFXLocator::EffectName);
    Engine::GameObject& burst = group.CreateChild("Impact Burst");
    auto& particles = burst.AddComponent<Engine::ParticleSystem>();
    particles.loop = false;
    particles.duration = 0.5f;
    burst.AddComponent<TimerDisable>().lifeTime = 0.5f;
    burst.SetActive(false);
}

// Moves the whole level so the player's car starts at the origin, where a level's rig stands: the
// head is tracked from there (the car's heading is along z already).
void CorvaneScene::CentreOnThePlayer(Engine::Scene& scene, Level& level) {
    level.offset = -level.track.player.root->GetTransform().Position();
    for (Engine::GameObject* root : scene.RootObjects()) {
        Engine::Transform& t = root->GetTransform();
        t.SetPosition(t.Position() + level.offset);
    }
}

}  // namespace Corvane::Content
