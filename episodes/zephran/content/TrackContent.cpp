/*
 * Builds the course from the tables in Course, turning each gate's angle and distance into a
 * position through AroundTube. BuildTube makes the solid walls and returns the spline path that
 * BuildRunner needs. The obstacle, train and finish builders make trigger boxes through Volume and
 * point their components at the manager, which must therefore exist first. BuildFinish also ties
 * both race results to the end of the level.
 */
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/SplinePath.h"
#include "episodes/zephran/BonusTrigger.h"
#include "episodes/zephran/ZephranEvent.h"
#include "episodes/zephran/ZephranManager.h"
#include "episodes/zephran/ZephranPoint.h"
#include "episodes/zephran/content/ContentParts.h"
#include "episodes/zephran/content/Course.h"
#include "episodes/zephran/content/SceneSteps.h"
#include "episodes/zephran/vfx/AnimateMaterial.h"
#include "framework/blocks/InteractionEvents.h"

namespace Zephran::Content::Steps {

namespace {

using Engine::GameObject;
using Engine::Vector3;

// Each side spans 30 degrees. BuildTube derives the walls' width and angles from this count, which
// must stay at 3 or more for the tangent to give a usable width.
constexpr int TubeSides = 12;

// Where on the tube's cross-section a point at `radius` from the axis and `angle` round it lies.
Vector3 AroundTube(float angle, float radius, float distance) {
    // Angle 0 is straight down and 90 gives (radius, 0). RunnerPlayer::AngleAround reads angles
    // back by the same rule, so the two must change together.
    const Vector3 p = Engine::Quat::Rotate(Engine::Quat::Euler(0.0f, 0.0f, angle), Vector3(0.0f, -radius, 0.0f));
    return Vector3(p.x, p.y, distance);
}

GameObject& Volume(Engine::Scene& scene, const std::string& name, const Vector3& at, float angle, const Vector3& size) {
    GameObject& object = scene.CreateGameObject(name);
    // The box turns by the same angle it was placed at, so its width runs along the wall and its
    // height points at the axis.
    object.GetTransform().SetPositionAndRotation(at, Engine::Quat::Euler(0.0f, 0.0f, angle));
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return object;
}

}  // namespace

Engine::SplinePath& BuildTube(Engine::Scene& scene) {
    const int floor = scene.GetWorld().GetLayers().NameToLayer(ZephranScene::FloorLayerName);
    GameObject& tube = scene.CreateGameObject("Tube");
    // A side of a twelve-sided tube of radius 4 is 2 x 4 x tan(15 degrees), about 2.14; the extra
    // 0.1 makes neighbours overlap so no gap opens at the corners.
    const float side = 2.0f * Course::TubeRadius * std::tan(Engine::Mathf::Pi / TubeSides) + 0.1f;
    // The walls are centred on the path's middle, so 220 units run from -10 to 210 and there is
    // still floor a little beyond both ends.
    const float length = Course::PathLength + 20.0f;
    for (int i = 0; i < TubeSides; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / TubeSides;
        GameObject& wall = Child(tube, "Wall " + std::to_string(i));
        wall.SetLayer(floor);
        // The centre at 4.25 less half the 0.5 thickness puts the inner face exactly at the tube's
        // radius.
        wall.GetTransform().SetLocalPosition(AroundTube(angle, Course::TubeRadius + 0.25f, Course::PathLength / 2.0f));
        wall.GetTransform().SetLocalRotation(Engine::Quat::Euler(0.0f, 0.0f, angle));
        wall.AddComponent<Engine::BoxCollider>().SetSize(Vector3(side, 0.5f, length));
    }
    // The tube's lining scrolls past, so the run reads as speed even where the walls are bare.
    tube.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::make_shared<Engine::Material>("Tube Lining"));
    AddTimeline(tube, ZephranScene::LevelClock);
    auto& lining = tube.AddComponent<VFX::AnimateMaterial>();
    lining.animationRate = Engine::Vector2(0.0f, -0.5f);
    lining.autoRun = true;

    GameObject& track = scene.CreateGameObject("Track Path");
    auto& path = track.AddComponent<Engine::SplinePath>();
    std::vector<Engine::SplinePoint> points;
    // Five points in a straight line, 50 units apart from 0 to 200.
    for (int i = 0; i <= 4; ++i) points.push_back({Vector3(0.0f, 0.0f, Course::PathLength * static_cast<float>(i) / 4.0f), Vector3(0, 1, 0)});
    path.SetSpline(Engine::Spline(points));
    return path;
}

void BuildObstacles(Engine::Scene& scene, ZephranManager& manager) {
    // At the body's radius of 2.5 the box reaches 30 degrees to each side: 2 x 2.5 x 0.577 is
    // about 2.89. The body's own size widens the angle it blocks.
    const float width = 2.0f * (Course::TubeRadius - Course::RunHeight) * std::tan(30.0f * Engine::Mathf::Deg2Rad);
    int index = 0;
    for (const Course::Gate& gate : Course::Obstacles) {
        GameObject& barrier = Volume(scene, "Barrier " + std::to_string(++index),
                                     AroundTube(gate.angle, Course::TubeRadius - Course::RunHeight, gate.distance), gate.angle,
                                     Vector3(width, 2.5f, 1.0f));
        auto& event = barrier.AddComponent<ZephranEvent>();
        event.zephranManager = &manager;
        event.speedDecreaseAmount = 0.004f;
    }
    index = 0;
    for (const Course::Gate& gate : Course::Resets) {
        GameObject& pull = Volume(scene, "Pull Back " + std::to_string(++index),
                                  AroundTube(gate.angle, Course::TubeRadius - Course::RunHeight, gate.distance), gate.angle,
                                  Vector3(width, 2.5f, 1.0f));
        auto& event = pull.AddComponent<ZephranEvent>();
        event.zephranManager = &manager;
        event.isObstacle = false;
        event.reset = true;
        // Ten units as a share of the path, 10 / 200 = 0.05; dividing by the length keeps it at
        // ten units if the path grows.
        event.resetPosition = 10.0f / Course::PathLength;
        event.resetDelay = 0.3f;
    }
}

void BuildTrains(Engine::Scene& scene, ZephranManager& manager) {
    // Each box is 6 deep and centred on its distance, so the one at 55 spans 52 to 58 and is left
    // near 58.
    int index = 0;
    for (float distance : Course::Trains) {
        // A train runs past outside the tube; the volume spans the tube, so leaving it passes it.
        GameObject& bonus = Volume(scene, "Train Bonus " + std::to_string(++index), Vector3(0.0f, 0.0f, distance), 0.0f,
                                   Vector3(2.0f * Course::TubeRadius, 2.0f * Course::TubeRadius, 6.0f));
        bonus.AddComponent<QuorvexVR::Application::Game::InteractionEvents>();
        bonus.AddComponent<BonusTrigger>().zephranManager = &manager;
    }
}

ZephranPoint& BuildFinish(Engine::Scene& scene, ZephranManager& manager) {
    GameObject& finish = Volume(scene, "Finish", Vector3(0.0f, 0.0f, Course::FinishDistance), 0.0f,
                                Vector3(2.0f * Course::TubeRadius, 2.0f * Course::TubeRadius, 1.0f));
    auto& point = finish.AddComponent<ZephranPoint>();
    point.manager = &manager;
    // The listeners hold a handle and look the manager up when they fire, so a finish event after
    // the manager is gone does nothing.
    Engine::Handle<ZephranManager> quit(&manager);
    // Win and loss end the level alike. ZephranPoint stores the result before it fires either
    // event, so GameQuit already finds it decided.
    point.zephranWinEvent.AddListener([quit] {
        if (ZephranManager* m = quit.Get()) m->GameQuit();
    });
    point.zephranLoseEvent.AddListener([quit] {
        if (ZephranManager* m = quit.Get()) m->GameQuit();
    });
    return point;
}

}  // namespace Zephran::Content::Steps
