/*
 * Builds the course as a graph of waypoints with trigger volumes across it. The spine comes first,
 * and each node's first link leads to the next spine node. Side loops and escapes are then
 * appended as further links, so the order of the build steps decides the order of the branches.
 * The volumes are placed last, as fractions of the spine's length, and their reactions reach the
 * manager and the sounds through handles checked on entry.
 */
#include <functional>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "episodes/kestamir/ForwardLevelDirection.h"
#include "episodes/kestamir/KestamirAudioController.h"
#include "episodes/kestamir/KestamirController.h"
#include "episodes/kestamir/KestamirGameManager.h"
#include "episodes/kestamir/KmirBranchingWaypoint.h"
#include "episodes/kestamir/KmirWaypointFollower.h"
#include "episodes/kestamir/KmirWaypointTracker.h"
#include "episodes/kestamir/content/ContentParts.h"
#include "framework/blocks/InteractionEvents.h"

namespace Kestamir::Content {

namespace {

using Engine::GameObject;
using Engine::Vector3;

// The course's volumes are wide enough for a player who wanders off its line.
constexpr float WaypointRadius = 40.0f;
constexpr float CourseWidth = 120.0f;
constexpr float SideLoopOffset = 60.0f;
constexpr float EscapeOffset = 160.0f;
constexpr float SmoothCurve = 0.25f;

// A null tag leaves the new object's tag untouched, as the side loops need. The node belongs to
// the course object; the returned reference is only for linking it.
KmirBranchingWaypoint& Node(GameObject& course, const std::string& name, const Vector3& at, const char* tag) {
    GameObject& node = course.CreateChild(name);
    node.SetLayer(KestamirScene::IgnoreRaycastLayer);
    node.GetTransform().SetPosition(at);
    if (tag) node.SetTag(tag);
    auto& waypoint = node.AddComponent<KmirBranchingWaypoint>();
    waypoint.smoothCurve = SmoothCurve;
    return waypoint;
}

Vector3 OnSpine(int i) { return {0.0f, KestamirScene::CourseHeight, static_cast<float>(i) * KestamirScene::SpineSpacing}; }

// The spine the player flies along: each node a volume that tells the tracker it was passed; past
// its last node the enemies leave by the finish.
void BuildSpine(GameObject& course, KestamirScene::Level& level, const KestamirTuning& tuning) {
    // Needs at least one spine node, because the finish is linked from the last one.
    for (int i = 0; i < tuning.spineNodes; ++i) {
        KmirBranchingWaypoint& node = Node(course, fmt::format("Waypoint {0}", i), OnSpine(i), KmirWaypointTracker::WaypointTag);
        auto& volume = node.GetGameObject().AddComponent<Engine::SphereCollider>();
        volume.SetRadius(WaypointRadius);
        volume.SetIsTrigger(true);
        // The link is made from the previous node as soon as the next one exists, which puts the
        // spine at index 0 of each node's links.
        if (!level.spine.empty()) level.spine.back()->nextWaypointObjects.emplace_back(&node);
        level.spine.push_back(&node);
    }
    // The finish lies one spacing past the last node. It gets no volume and is not added to
    // level.spine, so the branches do not count it.
    KmirBranchingWaypoint& finish = Node(course, "Finish", OnSpine(tuning.spineNodes), KmirWaypointFollower::FinishTag);
    level.spine.back()->nextWaypointObjects.emplace_back(&finish);
}

// Side loops that rejoin the spine two nodes on, and escape routes that leave the course upwards.
// An escape is the second branch of its node, so before their time enemies keep to the spine.
void BuildBranches(GameObject& course, KestamirScene::Level& level) {
    const int count = static_cast<int>(level.spine.size());
    // The bound keeps node i + 2 within the spine, where a loop rejoins. With 10 nodes i runs from
    // 1 to 7: escapes leave at 2 and 6, loops at 1, 4 and 7, and loop 7 rejoins at node 9, the
    // last.
    for (int i = 1; i + 2 < count; ++i) {
        // Integer division changes the side every three nodes, so successive loops alternate: node
        // 1 gives 0 and the positive side, node 4 gives 1 and the negative, node 7 gives 2 and the
        // positive again.
        const float side = (i / 3) % 2 == 0 ? 1.0f : -1.0f;
        const Vector3 between = OnSpine(i) + Vector3(0.0f, 0.0f, KestamirScene::SpineSpacing);
        // Tested before the loops, so a node that fits both, such as 10, gets the escape and no
        // loop. This keeps a node at two links at most.
        if (i % 4 == 2) {
            KmirBranchingWaypoint& escape = Node(course, fmt::format("Escape {0}", i),
                                                 between + Vector3(side * EscapeOffset, 60.0f, 0.0f), KmirWaypointFollower::EscapeTag);
            level.spine[static_cast<std::size_t>(i)]->nextWaypointObjects.emplace_back(&escape);
        } else if (i % 3 == 1) {
            KmirBranchingWaypoint& loop =
                Node(course, fmt::format("Loop {0}", i), between + Vector3(side * SideLoopOffset, 10.0f, 0.0f), nullptr);
            // Loop 4 sits level with node 5, 60 to the side and 10 up, and leads on to node 6. An
            // escape gets no onward link.
            loop.nextWaypointObjects.emplace_back(level.spine[static_cast<std::size_t>(i + 2)]);
            level.spine[static_cast<std::size_t>(i)]->nextWaypointObjects.emplace_back(&loop);
            level.loops.push_back(&loop);
        }
    }
}

// A volume across the course that reacts to the player's body only.
GameObject& PlayerVolume(GameObject& course, const std::string& name, float z, std::function<void()> react) {
    GameObject& volume = course.CreateChild(name);
    volume.SetLayer(KestamirScene::IgnoreRaycastLayer);
    volume.GetTransform().SetPosition({0.0f, KestamirScene::CourseHeight, z});
    auto& box = volume.AddComponent<Engine::BoxCollider>();
    box.SetSize({CourseWidth, 80.0f, 4.0f});
    box.SetIsTrigger(true);
    auto& relay = volume.AddComponent<QuorvexVR::Application::Game::InteractionEvents>();
    relay.onVolumeEnterEvent.AddListener([react](Engine::Collider& other) {
        // The layer is compared when something enters, so enemies and other bodies crossing the
        // volume are ignored. The reaction runs again on each entry by the player's layer.
        if (other.GetGameObject().Layer() == KestamirGameManager::PlayerLayerIndex.In(other.GetWorld())) react();
    });
    return volume;
}

// The direction volumes, the two course sections, the rock arches and the end of the course.
void BuildVolumes(GameObject& course, KestamirScene::Level& level, const KestamirTuning& tuning) {
    // Measured to the last spine node, not to the finish. With 11 nodes it is 10 spacings: the
    // directions lie at 3 and 6, the sections at 3.5 and 7, the arches at 2.2, 4.4 and 6.6, and
    // the end at 9.5.
    const float length = static_cast<float>(tuning.spineNodes - 1) * KestamirScene::SpineSpacing;
    for (int i = 1; i <= 2; ++i) {
        // The reaction is empty because the ForwardLevelDirection added to the same object takes
        // its place.
        GameObject& volume = PlayerVolume(course, fmt::format("Level Direction {0}", i), length * 0.3f * static_cast<float>(i), [] {});
        auto& direction = volume.AddComponent<ForwardLevelDirection>();
        direction.kestamirGameManager.Reset(level.manager.Get());
        direction.forwardDirection.Reset(&volume.CreateChild("Forward"));
    }
    const Engine::Handle<KestamirGameManager> manager(level.manager);
    // The level must already have its controller at this point, since it is read here for the
    // sounds.
    const Engine::Handle<KestamirAudioController> audio(level.controller->audioController.Get());
    PlayerVolume(course, "Monument Valley", length * 0.35f, [manager] {
        if (KestamirGameManager* live = manager.Get()) live->ReachedMonumentValley = true;
    });
    PlayerVolume(course, "Antarctic", length * 0.7f, [manager] {
        if (KestamirGameManager* live = manager.Get()) live->ReachedAntarctic = true;
    });
    for (int i = 1; i <= 3; ++i)
        PlayerVolume(course, fmt::format("Rock Arch {0}", i), length * 0.22f * static_cast<float>(i), [manager, audio] {
            if (KestamirGameManager* live = manager.Get()) live->EnvironmentTriggerActivated();
            if (KestamirAudioController* sounds = audio.Get()) sounds->PlayAudioRockSmash();
        });
    level.endVolume = &PlayerVolume(course, "Course End", length - KestamirScene::SpineSpacing * 0.5f, [manager, audio] {
        if (KestamirAudioController* sounds = audio.Get()) sounds->PlayAudioLevelTransition();
        if (KestamirGameManager* live = manager.Get()) live->GameQuit();
    });
}

}  // namespace

// The spine must exist before the branches, which index into it and append to its nodes. The
// level's manager and controller have to be filled in before this is called.
void CourseContent::Build(Engine::Scene& scene, KestamirScene::Level& level, const KestamirTuning& tuning) {
    GameObject& course = scene.CreateGameObject("Course");
    BuildSpine(course, level, tuning);
    BuildBranches(course, level);
    BuildVolumes(course, level, tuning);
    level.course = &course;
}

}  // namespace Kestamir::Content
