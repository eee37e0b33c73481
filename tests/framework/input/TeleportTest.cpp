// The teleport over a floor scene: a floor area on a teleport layer, a wall on another layer, the
// player rig and its camera's screen-effect profile. Most rows drive a pointer object aimed by hand;
// the scripted run aims the real pointer reticle with the controller.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PostProcessingProfile.h"
#include "framework/input/ControllerInputs/TouchpadA.h"
#include "framework/input/Teleport/Teleport.h"
#include "framework/input/Teleport/TeleportArea.h"
#include "tests/framework/input/support/ReticleFixture.h"

namespace ReticleTest {
namespace {

namespace Tp = QuorvexVR::Application::Input::Teleport;
namespace Controls = QuorvexVR::Application::Input::ControllerInputs;

constexpr int FloorLayer = 9;
constexpr int WallLayer = 10;
constexpr int SegmentCount = 10;
constexpr float FloorTop = -1.6f;

class TeleportFloor : public ReticleFixture {
protected:
    TeleportFloor() {
        // The pointer's own ray cast must not see the floor, or it would block the arc.
        raycaster->eventMask = ~((1u << FloorLayer) | (1u << WallLayer));
        profile = std::make_shared<Engine::PostProcessingProfile>("Player Effects");

        GameObject& floor = world.CreateGameObject("Floor");
        floor.SetLayer(FloorLayer);
        // The eye is at the rig origin; the floor a standing height below it.
        floor.GetTransform().SetPosition(Vector3(0, FloorTop - 0.05f, 0));
        floor.AddComponent<Engine::BoxCollider>().SetSize(Vector3(40, 0.1f, 40));
        auto controller = std::make_shared<Engine::AnimatorController>();
        for (const char* trigger : {"Normal", "Highlighted", "Pressed", "Disabled"}) controller->AddTrigger(trigger);
        floorAnimator = &floor.AddComponent<Engine::Animator>(controller);
        area = &floor.AddComponent<Tp::TeleportArea>();
        instructions = &world.CreateGameObject("Instructions");
        area->teleportUIInstructions.Reset(instructions);

        GameObject& wall = world.CreateGameObject("Wall");
        wall.SetLayer(WallLayer);
        // To the right of the rig, so a throw straight ahead never meets it.
        wall.GetTransform().SetPosition(Vector3(4, 0, 2));
        wall.AddComponent<Engine::BoxCollider>().SetSize(Vector3(4, 4, 0.2f));
    }

    // A teleport on `pointerObject` (made when none), its arc of ten dashes, bound to the floor.
    Tp::Teleport& MakeTeleport(GameObject* pointerObject = nullptr) {
        if (!pointerObject) {
            pointerObject = &rig->CreateChild("Pointer");
            pointerObject->GetTransform().SetLocalPosition(Vector3(0.2f, -0.5f, 0.2f));
        }
        pointer = pointerObject;
        GameObject& object = pointerObject->CreateChild("Teleport");
        object.SetActive(false);
        teleport = &object.AddComponent<Tp::Teleport>();
        teleport->teleportLayerMask = 1u << FloorLayer;
        teleport->traceLayerMask = (1u << FloorLayer) | (1u << WallLayer);
        teleport->duration = 2.0f;
        teleport->distance = 5.0f;
        GameObject& root = object.CreateChild("Segments");
        for (int i = 0; i < SegmentCount; ++i)
            teleport->trace.segments.emplace_back(&root.CreateChild("Dash").AddComponent<Engine::LineRenderer>());
        teleport->trace.segmentsRoot.Reset(&root);
        GameObject& marker = object.CreateChild("Marker");
        auto& reticle = marker.AddComponent<Tp::Reticle>();
        reticle.reticleMarkers[0].Reset(&marker.CreateChild("Good"));
        reticle.reticleMarkers[1].Reset(&marker.CreateChild("Bad"));
        teleport->trace.reticle.Reset(&reticle);
        teleport->trace.SetOn(false);
        teleport->SetPlayerCamera(camera);
        teleport->seekingDestination.AddListener([this] { ++seeking; });
        teleport->onSuccessfulTeleport.AddListener([this] { ++successes; });
        teleport->onFailedTeleport.AddListener([this] { ++failures; });
        object.SetActive(true);
        teleport->SetTouchpadInput(inputManager->GetInput<Controls::TouchpadA>());
        area->SetTeleport(teleport);
        area->SetPlayerObject(rig);
        area->SetScreenEffectsProfile(profile);
        return *teleport;
    }
    // Points the pointer object at a world point.
    void AimAt(const Vector3& point) {
        Engine::Transform& transform = pointer->GetTransform();
        transform.SetRotation(Engine::Quat::LookRotation(point - transform.Position()));
    }
    void Press(bool down) {
        controller().clickButtonState = down;
        controller().isTouching = down;
    }
    int Dashes() const {
        int shown = 0;
        for (const auto& d : teleport->trace.segments) shown += d->IsActiveAndEnabled() ? 1 : 0;
        return shown;
    }
    // Connected, with a teleport aimed at the floor ahead: holds the pad, lets go, and runs `frames`
    // frames into the move.
    void StartMove(int frames) {
        Connect();
        MakeTeleport();
        AimAt(Vector3(0.0f, FloorTop, 2.0f));
        Press(true);
        Frames(5);
        Press(false);
        Frames(frames);
        ASSERT_TRUE(teleport->IsTeleporting());
    }
    // Holds the pad, lets go, and runs until the move (if any) is over.
    Vector3 HoldAndRelease(int heldFrames = 10) {
        Press(true);
        Frames(heldFrames);
        const Engine::RaycastHit* hit = teleport->trace.HitInfo();
        const Vector3 landing = hit ? hit->point : Vector3(0.0f);
        Press(false);
        Frames(50);
        return landing;
    }

    GameObject* pointer = nullptr;
    Tp::Teleport* teleport = nullptr;
    Tp::TeleportArea* area = nullptr;
    Engine::Animator* floorAnimator = nullptr;
    GameObject* instructions = nullptr;
    Engine::PostProcessingProfilePtr profile;
    int seeking = 0, successes = 0, failures = 0;
};

TEST_F(TeleportFloor, AReleaseOnTheFloorMovesTheRigBehindAQuarterSecondFadeEachWay) {
    Connect();
    MakeTeleport();
    AimAt(Vector3(1.0f, FloorTop, 3.0f));
    Press(true);
    Frames(5);
    ASSERT_TRUE(teleport->On());
    EXPECT_EQ(area->State(), Tp::LocationStates::Normal);
    EXPECT_EQ(teleport->trace.reticle->State(), Tp::ReticleState::Good);
    EXPECT_GT(Dashes(), 0);
    const Engine::RaycastHit* hit = teleport->trace.HitInfo();
    ASSERT_NE(hit, nullptr);
    const Vector3 landing = hit->point;
    EXPECT_NEAR(landing.y, FloorTop, 1e-3);
    EXPECT_LT(glm::length(teleport->trace.reticle->GetTransform().Position() - landing), 1e-4f);

    const float height = rig->GetTransform().Position().y;
    Press(false);
    world.Step();  // the release reaches the touchpad, the arc goes off and the move starts
    EXPECT_FALSE(teleport->On());
    EXPECT_TRUE(teleport->IsTeleporting());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(area->State(), Tp::LocationStates::Disabled);
    EXPECT_TRUE(profile->vignette.enabled);

    // Fade in over 16 frames of 1/64 s, move, fade out over the next 16.
    std::vector<float> fades;
    Vector3 movedAt(0.0f);
    int movedFrame = -1;
    for (int frame = 0; frame < 40 && teleport->IsTeleporting(); ++frame) {
        fades.push_back(profile->vignette.GetSettings().intensity);
        if (movedFrame < 0 && rig->GetTransform().Position() != Vector3(0.0f, height, 0.0f)) {
            movedFrame = frame;
            movedAt = rig->GetTransform().Position();
        }
        world.Step();
    }
    EXPECT_FALSE(teleport->IsTeleporting());
    EXPECT_EQ(successes, 2) << "once at the start of the move, once at its end";
    EXPECT_FALSE(profile->vignette.enabled);
    EXPECT_EQ(profile->vignette.GetSettings().intensity, 0.0f);
    ASSERT_GE(fades.size(), 30u);
    EXPECT_FLOAT_EQ(*std::max_element(fades.begin(), fades.end()), 1.0f);
    EXPECT_NEAR(fades[7], 0.5f, 0.07f) << "half way in after about an eighth of a second";
    EXPECT_EQ(movedAt, Vector3(landing.x, height, landing.z));
    EXPECT_TRUE(QuorvexVR::Application::ApplicationManager::TeleportedOnce.In(world));
    EXPECT_FALSE(instructions->ActiveSelf());
    EXPECT_EQ(failures, 0);

    // A second move: the instructions are not touched again.
    instructions->SetActive(true);
    AimAt(rig->GetTransform().Position() + Vector3(-1.0f, FloorTop, 2.0f));
    const Vector3 second = HoldAndRelease();
    EXPECT_EQ(rig->GetTransform().Position(), Vector3(second.x, height, second.z));
    EXPECT_TRUE(instructions->ActiveSelf());
    EXPECT_EQ(successes, 4);
}

// The fade runs on game time both ways: slow motion stretches the fade before the move and the one
// after it alike.
TEST_F(TeleportFloor, BothFadesFollowTheTimeScale) {
    Connect();
    MakeTeleport();
    // Frames counted after the release's, in which the fade takes its first step: a quarter of a
    // second of game time up to the move, as long again after it, then the frame that ends the move.
    struct Row {
        double scale;
        int framesBeforeMove, framesFromMove;
    };
    const Row rows[] = {{1.0, 15, 17}, {0.5, 31, 33}, {2.0, 7, 9}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scale);
        world.GetTime().timeScale = row.scale;
        AimAt(rig->GetTransform().Position() + Vector3(0.0f, FloorTop, 2.0f));
        Press(true);
        Frames(5);
        const Vector3 before = rig->GetTransform().Position();
        Press(false);
        world.Step();
        ASSERT_TRUE(teleport->IsTeleporting());
        int toMove = 0, after = 0;
        for (int frame = 0; frame < 200 && teleport->IsTeleporting(); ++frame) {
            world.Step();
            if (rig->GetTransform().Position() == before) ++toMove;
            else ++after;
        }
        EXPECT_FALSE(teleport->IsTeleporting());
        EXPECT_EQ(toMove, row.framesBeforeMove);
        EXPECT_EQ(after, row.framesFromMove);
    }
}

TEST_F(TeleportFloor, AReleaseOnTheWallFailsAndMovesNothing) {
    Connect();
    MakeTeleport();
    AimAt(Vector3(2.5f, 1.3f, 2.0f));
    Press(true);
    Frames(5);
    EXPECT_EQ(teleport->trace.reticle->State(), Tp::ReticleState::Bad);
    EXPECT_TRUE(teleport->trace.reticle->reticleMarkers[1]->ActiveSelf());
    EXPECT_FALSE(teleport->trace.reticle->reticleMarkers[0]->ActiveSelf());
    Press(false);
    Frames(40);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(rig->GetTransform().Position(), Vector3(0.0f));
    EXPECT_FALSE(profile->vignette.enabled);
}

TEST_F(TeleportFloor, PointingSteeplyUpShowsOnlyAStubDashYetStillLandsOnAHit) {
    Connect();
    MakeTeleport();
    pointer->GetTransform().SetRotation(Engine::Quat::Euler(-60.0f, 0.0f, 0.0f));  // 60 degrees up
    ASSERT_TRUE(teleport->PointerAtBadAngle());
    Press(true);
    Frames(5);
    EXPECT_EQ(Dashes(), 1) << "the stub from the pointer";
    EXPECT_TRUE(teleport->trace.Invalid());
    const Engine::RaycastHit* hit = teleport->trace.HitInfo();
    ASSERT_NE(hit, nullptr) << "the search still runs along the whole arc";
    EXPECT_EQ(hit->GetGameObject(), &area->GetGameObject());
    const Vector3 landing = hit->point;
    Press(false);
    Frames(45);
    EXPECT_EQ(rig->GetTransform().Position(), Vector3(landing.x, 0.0f, landing.z));
}

// Which pointer directions draw only the stub, with the player looking ahead: steeply up while
// pointing the way the player looks, or less steeply up while pointing behind them.
TEST_F(TeleportFloor, TheArcIsAStubWhenThePointerPointsTooFarUp) {
    Connect();
    MakeTeleport();
    struct Row {
        float pitchUp, yaw;
        bool stub;
    };
    const Row rows[] = {
        {60.0f, 0.0f, true}, {45.0f, 0.0f, false}, {10.0f, 0.0f, false}, {40.0f, 180.0f, true}, {25.0f, 180.0f, false},
    };
    Press(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.pitchUp << " up, turned " << row.yaw);
        pointer->GetTransform().SetRotation(Engine::Quat::Euler(-row.pitchUp, row.yaw, 0.0f));
        Frames(2);
        ASSERT_TRUE(teleport->On());
        EXPECT_EQ(teleport->trace.Invalid(), row.stub);
        if (row.stub) {
            EXPECT_EQ(Dashes(), 1);
        }
    }
}

// The landing search runs along every dash of the arc, its last one too: a throw that comes down to
// the floor only in the arc's last dash still lands there, and one that would come down beyond the
// arc's end finds nothing.
TEST_F(TeleportFloor, TheArcFindsTheFloorInWhicheverDashReachesItUpToTheArcsEnd) {
    Connect();
    MakeTeleport();
    teleport->distance = 12.0f;
    struct Row {
        float pitchUp;
        float meets;  // seconds along the two-second arc where it comes down to the floor
    };
    const Row rows[] = {{30.0f, 1.385f}, {46.75f, 1.9f}, {60.0f, 2.22f}};
    Press(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.pitchUp << " up");
        pointer->GetTransform().SetRotation(Engine::Quat::Euler(-row.pitchUp, 0.0f, 0.0f));
        Frames(2);
        ASSERT_TRUE(teleport->On());
        const Engine::RaycastHit* hit = teleport->trace.HitInfo();
        if (row.meets > teleport->duration) {
            EXPECT_EQ(hit, nullptr);
            EXPECT_EQ(teleport->trace.reticle->State(), Tp::ReticleState::Invalid);
            continue;
        }
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->GetGameObject(), &area->GetGameObject());
        EXPECT_EQ(teleport->trace.reticle->State(), Tp::ReticleState::Good);
        const Vector3 from = pointer->GetTransform().Position();
        const float ahead = teleport->distance * std::cos(row.pitchUp * Engine::Mathf::Deg2Rad) * row.meets;
        EXPECT_NEAR(hit->point.y, FloorTop, 1e-3f);
        EXPECT_NEAR(hit->point.z, from.z + ahead, 0.3f);
    }
}

TEST_F(TeleportFloor, APressDuringAMoveKeepsTheArcHiddenUntilTheMoveEnds) {
    StartMove(2);
    Press(true);
    const int seekingBefore = seeking;
    Frames(5);
    EXPECT_FALSE(teleport->On());
    EXPECT_EQ(Dashes(), 0);
    EXPECT_GE(seeking - seekingBefore, 4) << "raised every frame of the press during the move";
    Frames(30);
    EXPECT_FALSE(teleport->IsTeleporting());
    EXPECT_TRUE(teleport->On()) << "the arc comes on once the move is over";
}

TEST_F(TeleportFloor, ADisconnectOrDisableWhileHeldForgetsThePressAndHidesTheArcWithoutAMove) {
    struct Row {
        const char* name;
        bool disconnect;
    } rows[] = {{"disconnect (the teleport is deactivated with its reticle)", true}, {"the component disabled", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Connect();
        if (!teleport) MakeTeleport();
        AimAt(Vector3(0.0f, FloorTop, 2.0f));
        Press(true);
        Frames(5);
        ASSERT_TRUE(teleport->On());
        if (r.disconnect) {
            // The hub hears the status change first and deactivates the teleport with the reticle,
            // before the touchpad could report a release.
            controller().connectionState = Engine::ControllerConnectionState::Disconnected;
            teleport->GetGameObject().SetActive(false);
            Frames(1);
        } else {
            teleport->SetEnabled(false);
        }
        EXPECT_FALSE(teleport->TouchPressed());
        EXPECT_FALSE(teleport->trace.On());
        EXPECT_EQ(area->State(), Tp::LocationStates::Disabled);
        Press(false);
        Connect();
        Frames(2);
        if (r.disconnect) teleport->GetGameObject().SetActive(true);
        else teleport->SetEnabled(true);
        Frames(5);
        EXPECT_FALSE(teleport->On()) << "no arc without a new press";
        EXPECT_FALSE(teleport->IsTeleporting());
        EXPECT_EQ(rig->GetTransform().Position(), Vector3(0.0f));
        EXPECT_EQ(successes, 0);
    }
}

TEST_F(TeleportFloor, AnAreaDeactivatedDuringAMoveEndsTheMove) {
    StartMove(3);
    area->GetGameObject().SetActive(false);
    EXPECT_FALSE(teleport->IsTeleporting());
    EXPECT_FALSE(area->Moving());
    EXPECT_FALSE(profile->vignette.enabled);
    area->GetGameObject().SetActive(true);
    Press(true);
    Frames(3);
    EXPECT_TRUE(teleport->On()) << "the arc is free again";
}

// The scripted run: the real pointer reticle in the right hand, the teleport parented under it as the
// hub does, the controller aimed by the script at floor points and the pad clicked.
TEST_F(TeleportFloor, AScriptedRunTeleportsAcrossTheFloorThroughThePointerReticle) {
    Rs::ReticleCollection reticles;
    InitializeCollection(reticles);
    reticles.SetActive(true);
    Play("connect\nhold 0.1");
    Frames(10);
    auto* pointer = reticles.Get(Rs::Hand::Right);
    ASSERT_NE(pointer, nullptr);
    MakeTeleport(&pointer->GetGameObject());

    // Each leg: aim where the rig should go next (from where it stands), hold the pad, let go.
    const Vector3 legs[] = {{0.5f, FloorTop, 2.0f}, {-1.0f, FloorTop, 2.0f}, {0.5f, FloorTop, 2.5f}};
    std::vector<Vector3> stops;
    for (const Vector3& leg : legs) {
        const Vector3 from = rig->GetTransform().Position();
        const Vector3 target = from + leg;
        Play(fmt::format("connect\naimpointer {0} {1} {2}\nhold 0.2\nclick 0.3\nhold 0.8", target.x, target.y, target.z));
        Frames(90);
        stops.push_back(rig->GetTransform().Position());
        EXPECT_GT(stops.back().z - from.z, 0.5f) << "the rig moved ahead";
        EXPECT_EQ(stops.back().x - from.x > 0.0f, leg.x > 0.0f) << "towards the side it was aimed";
        EXPECT_FALSE(teleport->IsTeleporting());
    }
    EXPECT_EQ(successes, 6);
    EXPECT_EQ(failures, 0);
    EXPECT_GT(stops.back().z, 2.0f) << "across the floor";
    EXPECT_EQ(stops.back().y, 0.0f);
    reticles.SetActive(false);
}

}  // namespace
}  // namespace ReticleTest
