// Information markers under a turning, walking viewer: the timer at the facing rate, the one focus
// and the one active marker, the reset of the others, hiding when far, the size kept with distance,
// and the focus finding its way again after the gaze jumps or the viewer moves away.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "hub/ar/AR_Manager.h"
#include "hub/ar/AR_Marker.h"
#include "tests/hub/support/HubWidgets.h"

namespace HubTest {
namespace {

using Varnhold::AR::AR_Manager;
using Varnhold::AR::AR_Marker;
using Engine::Vector3;

// The information layer, its markers added by the test before it is switched on.
class MarkerRoom : public WidgetWorld {
public:
    MarkerRoom() {
        controller = std::make_shared<Engine::AnimatorController>("Content");
        controller->AddBool("Open");
        controller->AddState("Closed");
        layer = &world.CreateGameObject("AR Layer");
        layer->SetActive(false);
        manager = &layer->AddComponent<AR_Manager>();
    }

    AR_Marker& AddMarker(const std::string& name, const Vector3& position) {
        Engine::GameObject& object = layer->CreateChild(name);
        object.GetTransform().SetPosition(position);
        auto& marker = object.AddComponent<AR_Marker>();
        marker.CameraTransform.Reset(eye);
        marker.ARManager.Reset(manager);
        Engine::GameObject& group = object.CreateChild("Group");
        marker.markerGroup.Reset(&group);
        marker.markerImage.Reset(&group.CreateChild("Icon").AddComponent<Engine::Image>());
        marker.timerImage.Reset(&group.CreateChild("Ring").AddComponent<Engine::Image>());
        Engine::GameObject& content = object.CreateChild("Content");
        marker.contentAnimator.Reset(&content.AddComponent<Engine::Animator>(controller));
        marker.contentAnimatorActiveBoolName = "Open";
        marker.connector.Reset(&object.CreateChild("Connector").AddComponent<Engine::LineRenderer>());
        Engine::GameObject& end = object.CreateChild("Endpoint");
        end.GetTransform().SetPosition(position + Vector3(0.0f, -1.0f, 0.0f));
        marker.connectorEndpoint.Reset(&end);
        marker.activateTimer = 2.0f;
        marker.timerDecay = 0.5f;
        marker.connectorSpeed = 2.0f;
        marker.normalColor = Engine::Color{1, 1, 1, 1};
        marker.focusColor = Engine::Color{0, 1, 0, 1};
        marker.activated.AddListener([this, name] { events.push_back("activated:" + name); });
        marker.deactivated.AddListener([this, name] { events.push_back("deactivated:" + name); });
        return marker;
    }
    void Start() {
        layer->SetActive(true);
        Frames(1);
    }
    // The head turned to look along `direction`.
    void Look(const Vector3& direction) { eye->GetTransform().SetRotation(Engine::Quat::LookRotation(direction)); }
    bool Open(const AR_Marker& marker) const { return marker.contentAnimator->GetBool("Open"); }

    std::shared_ptr<Engine::AnimatorController> controller;
    Engine::GameObject* layer = nullptr;
    AR_Manager* manager = nullptr;
    std::vector<std::string> events;
};

class Markers : public ::testing::Test, public MarkerRoom {};

// 4 m away, looked at directly: the timer fills at full rate; at facing 0.8 (rate 0.5) in twice the
// time. Each row runs its own world.
TEST_F(Markers, TheTimerFillsAtTheFacingRateAndOpensTheContentWhenFull) {
    struct Row {
        const char* name;
        Vector3 position;
        int framesToActivate;
    };
    // Facing 0.8: the marker 36.87 degrees off the gaze.
    const Row rows[] = {{"straight", Vector3(0.0f, 0.0f, 4.0f), 128}, {"at 0.8", Vector3(2.4f, 0.0f, 3.2f), 256}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MarkerRoom fresh;
        AR_Marker& marker = fresh.AddMarker("Tower", row.position);
        fresh.Start();
        fresh.Frames(row.framesToActivate - 2);
        EXPECT_FALSE(marker.active);
        EXPECT_EQ(fresh.manager->FocusedMarker, marker.InstanceId());
        fresh.Frames(2);
        EXPECT_TRUE(marker.active);
        EXPECT_EQ(fresh.manager->ActiveMarker, marker.InstanceId());
        EXPECT_TRUE(fresh.Open(marker));
        EXPECT_FLOAT_EQ(marker.timerImage->FillAmount(), 1.0f);
        EXPECT_EQ(fresh.events, (std::vector<std::string>{"activated:Tower"}));
    }
}

TEST_F(Markers, LookingAwayDecaysTheTimerAndAnotherMarkerFocusesOnlyWhenFacedMoreDirectly) {
    AR_Marker& a = AddMarker("A", Vector3(0.0f, 0.0f, 4.0f));
    AR_Marker& b = AddMarker("B", Vector3(1.0f, 0.0f, 4.0f));
    Start();
    Frames(63);
    ASSERT_EQ(manager->FocusedMarker, a.InstanceId());
    const float filled = a.currentTimer;
    EXPECT_NEAR(filled, 1.0f, 0.02f);
    // Between the two, still nearer A's line: A keeps the focus, B does not take it.
    Look(Vector3(0.4f, 0.0f, 4.0f));
    Frames(8);
    EXPECT_EQ(manager->FocusedMarker, a.InstanceId());
    Look(Vector3(1.0f, 0.0f, 4.0f));
    Frames(1);
    EXPECT_EQ(manager->FocusedMarker, b.InstanceId());
    // A falls back at 0.5 per second while B fills.
    const float before = a.currentTimer;
    Frames(32);
    EXPECT_NEAR(a.currentTimer, before - 0.25f, 1e-4f);
    EXPECT_GT(b.currentTimer, 0.4f);
}

TEST_F(Markers, ActivatingASecondMarkerResetsTheFirstAndItsConnectorShrinksBack) {
    AR_Marker& a = AddMarker("A", Vector3(0.0f, 0.0f, 4.0f));
    AR_Marker& b = AddMarker("B", Vector3(4.0f, 0.0f, 0.0f));
    Start();
    Frames(200);
    ASSERT_TRUE(a.active);
    EXPECT_FLOAT_EQ(a.connectorLerp, 1.0f);
    EXPECT_TRUE(a.connector->GetGameObject().ActiveSelf());

    Look(Vector3(1.0f, 0.0f, 0.0f));
    Frames(128);
    EXPECT_TRUE(b.active);
    EXPECT_FALSE(a.active);
    EXPECT_FALSE(Open(a));
    EXPECT_FLOAT_EQ(a.currentTimer, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"activated:A", "deactivated:A", "activated:B"}));
    // At 2 per second the connector is gone half a second after the reset.
    Frames(32);
    EXPECT_FLOAT_EQ(a.connectorLerp, 0.0f);
    EXPECT_FALSE(a.connector->GetGameObject().ActiveSelf());
}

TEST_F(Markers, WalkingAwayHidesTheGroupAndResetsEveryMarker) {
    AR_Marker& a = AddMarker("A", Vector3(0.0f, 0.0f, 4.0f));
    AR_Marker& b = AddMarker("B", Vector3(0.0f, 0.0f, -4.0f));
    Start();
    Frames(200);
    ASSERT_TRUE(a.active);
    eye->GetTransform().SetPosition(Vector3(0.0f, 0.0f, -1.5f));
    Frames(1);
    EXPECT_FALSE(a.markerGroup->ActiveSelf());
    EXPECT_EQ(manager->ActiveMarker, 0);
    EXPECT_EQ(manager->FocusedMarker, 0);
    EXPECT_FALSE(a.active);
    EXPECT_FALSE(Open(a));
    EXPECT_TRUE(b.markerGroup->ActiveSelf());
}

TEST_F(Markers, FarMarkersKeepTheirApparentSize) {
    AR_Marker& near = AddMarker("Near", Vector3(0.0f, 0.0f, 4.0f));
    AR_Marker& far = AddMarker("Far", Vector3(0.0f, 0.0f, 30.0f));
    far.activateDistance = 40.0f;
    Start();
    Frames(1);
    EXPECT_FLOAT_EQ(near.markerGroup->GetTransform().LocalScale().x, 1.0f);
    EXPECT_NEAR(far.markerGroup->GetTransform().LocalScale().x, 3.0f, 1e-4f);
    EXPECT_NEAR(far.connector->widthMultiplier, 0.03f, 1e-6f);
}

// The focus is dropped with its facing value: after the gaze jumps straight from one marker to
// another, or the viewer walks away from the focused one, the marker now looked at takes the focus
// and activates, whichever of them runs first in the frame.
TEST_F(Markers, TheFocusMovesOnAfterAGazeJumpOrAWalkAway) {
    struct Row {
        const char* name;
        bool laterMarkerFirst;
        bool walkAway;
    };
    const Row rows[] = {{"jump, the new marker runs first", true, false},
                        {"jump, the old marker runs first", false, false},
                        {"walk away from the focused marker", true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MarkerRoom fresh;
        const Vector3 ahead(0.0f, 0.0f, 4.0f), right(4.0f, 0.0f, 0.0f);
        AR_Marker* looked = nullptr;
        AR_Marker* next = nullptr;
        if (row.laterMarkerFirst) {
            next = &fresh.AddMarker("Next", right);
            looked = &fresh.AddMarker("Looked", ahead);
        } else {
            looked = &fresh.AddMarker("Looked", ahead);
            next = &fresh.AddMarker("Next", right);
        }
        fresh.Start();
        fresh.Frames(30);
        ASSERT_EQ(fresh.manager->FocusedMarker, looked->InstanceId());
        EXPECT_FLOAT_EQ(fresh.manager->MaxDotProd, 1.0f);
        if (row.walkAway) {
            // A step back and to the side: the old marker is out of range, the next one near and
            // faced at about 0.99.
            fresh.eye->GetTransform().SetPosition(Vector3(3.0f, 0.0f, -1.0f));
            fresh.Look(Vector3(1.0f, 0.0f, 1.4f));
        } else {
            // Onto the next marker, though less squarely than the old one was faced (about 0.99).
            fresh.Look(right + Vector3(0.0f, 0.0f, 0.6f));
        }
        fresh.Frames(200);
        EXPECT_TRUE(next->active);
        EXPECT_EQ(fresh.manager->ActiveMarker, next->InstanceId());
    }
}

TEST_F(Markers, AMarkerWithoutAViewerSaysSoAndUsesTheMainCamera) {
    AR_Marker& marker = AddMarker("Lamp", Vector3(0.0f, 0.0f, 4.0f));
    marker.CameraTransform.Reset();
    Start();
    EXPECT_TRUE(Engine::Log::Contains("Please set the Camera to the ARMarker Lamp"));
    EXPECT_EQ(marker.CameraTransform.Get(), eye);
}

}  // namespace
}  // namespace HubTest
