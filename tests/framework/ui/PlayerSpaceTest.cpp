// The head-following panel over scripted head turns: still inside the minimum, drifting at the
// smoothed rate between the bounds, held at the maximum, roll kept or removed, and riding on a
// target parent that only takes the followed camera's roll.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "framework/ui/PlayerSpace.h"

namespace {

using Engine::Quaternion;
using QuorvexVR::Application::UI::FollowBand;
using QuorvexVR::Application::UI::PlayerSpace;

// Must match the time one world.Step() advances, because the expected blends are a per-second rate
// times this value.
constexpr float Frame = 1.0f / 60.0f;

// The normalised linear blend of two rotations along the shorter arc.
Quaternion Blend(Quaternion a, Quaternion b, float t) {
    // q and -q are the same rotation, but a negative dot product would send the component blend
    // the long way round, so one end is flipped first.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
}

// The absolute dot product treats q and -q as equal. It is the cosine of half the angle between
// the two, so a tolerance of 1e-6 lets through about 0.16 degrees.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-6f) << "angle apart: " << Engine::Quat::Angle(actual, expected);
}

class PlayerSpaceFollow : public ::testing::Test {
protected:
    // Builds a tagged main camera and a panel that is handed no camera, then runs one frame, so a
    // test starts with the panel already set up. The two speeds are blend fractions per second: 2
    // at 24 degrees off, rising to 100 at 100 degrees off.
    PlayerSpaceFollow() {
        Engine::GameObject& head = world.CreateGameObject("Main Camera");
        head.SetTag("MainCamera");
        camera = &head.AddComponent<Engine::Camera>();
        panel = &world.CreateGameObject("Panel").AddComponent<PlayerSpace>();
        // The menu placement of the pause settings.
        panel->SetDegreesOffCamera(24.0f, 100.0f);
        panel->SetSmoothInSpeed(2.0f);
        panel->SetSmoothOutSpeed(100.0f);
        world.Step();
    }
    void Head(const Quaternion& rotation) { camera->GetTransform().SetRotation(rotation); }
    Quaternion Panel() const { return panel->GetTransform().Rotation(); }

    Engine::World world;
    Engine::Camera* camera = nullptr;
    PlayerSpace* panel = nullptr;
};

TEST_F(PlayerSpaceFollow, OneFrameAfterAHeadTurnThePanelStaysDriftsOrIsHeldAtTheMaximum) {
    struct Case {
        float yaw;
        // Where the panel ends after one frame, from straight ahead.
        float expectedYaw;
        float blend;  // 1 for an exact rotation, else the fraction of the way to (yaw - 24)
    };
    // Smoothstep between the two speeds across the 76 degrees of the band. At yaw 62, t is 0.5 and
    // the curve gives 0.5, so the rate is 2 + 98 * 0.5 = 51 per second and one frame covers 51 /
    // 60 = 0.85 of the way.
    auto rate = [](float yaw) {
        const float t = (yaw - 24.0f) / 76.0f;
        return 2.0f + 98.0f * (3.0f * t * t - 2.0f * t * t * t);
    };
    // Inside the band the panel aims 24 degrees short of the head, so 62 gives 38. At 99 the rate
    // times the frame is about 1.67, capped at 1, so all 75 degrees happen in one frame. Past the
    // maximum, 150 - 100 gives 50.
    const Case cases[] = {
        {10.0f, 0.0f, 1.0f},                                           // inside the minimum: still
        {23.9f, 0.0f, 1.0f},
        {24.5f, 0.5f, rate(24.5f) * Frame},                            // just past: slow
        {62.0f, 38.0f, rate(62.0f) * Frame},                           // mid-band: 51 per second
        {99.0f, 75.0f, std::min(rate(99.0f) * Frame, 1.0f)},           // near the top: fast
        {150.0f, 50.0f, 1.0f},                                         // past the maximum: held at 100 off
        {-150.0f, -50.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        panel->GetTransform().SetRotation(Engine::Quat::Identity());
        Head(Engine::Quat::Euler(0.0f, c.yaw, 0.0f));
        world.Step();
        const Quaternion target = Engine::Quat::Euler(0.0f, c.expectedYaw, 0.0f);
        ExpectSameRotation(Panel(), c.blend == 1.0f ? target : Blend(Engine::Quat::Identity(), target, c.blend));
        // AnglesOff holds the angle found before the panel moved: for yaw 150 it still reads 150,
        // although the panel ends the frame 100 off.
        EXPECT_NEAR(panel->AnglesOff(), std::abs(c.yaw), 1e-3f);
    }
}

TEST_F(PlayerSpaceFollow, ASteadyHeadTurnIsFollowedDownToTheMinimumAndNoFurther) {
    Head(Engine::Quat::Euler(0.0f, 80.0f, 0.0f));
    // Near the minimum the rate falls to about 2 per second, so a frame removes only about a
    // thirtieth of the gap. Ten seconds bring the starting 56 degrees far below the 0.05
    // tolerance.
    world.RunFrames(600);
    EXPECT_NEAR(Engine::Quat::Angle(Panel(), camera->GetTransform().Rotation()), 24.0f, 0.05f);
    const Quaternion settled = Panel();
    world.RunFrames(60);
    ExpectSameRotation(Panel(), settled);
    // The panel goes where the head is.
    camera->GetTransform().SetPosition({1.0f, 1.6f, -2.0f});
    world.Step();
    EXPECT_EQ(panel->GetTransform().Position(), Engine::Vector3(1.0f, 1.6f, -2.0f));
}

TEST_F(PlayerSpaceFollow, RollIsRemovedUnlessThePanelMatchesTheCameraZAxis) {
    for (bool match : {false, true}) {
        SCOPED_TRACE(match);
        panel->MatchCameraZAxisOrientation = match;
        panel->GetTransform().SetRotation(Engine::Quat::Identity());
        Head(Engine::Quat::Euler(10.0f, 60.0f, 40.0f));
        world.RunFrames(30);
        // Euler angles may read back as 0 to 360, so a slight negative roll shows up near 360.
        // Taking the smaller of roll and 360 - roll makes 359 count as 1.
        const float roll = panel->GetTransform().EulerAngles().z;
        if (match) {
            EXPECT_GT(std::min(roll, 360.0f - roll), 5.0f);
        } else {
            EXPECT_NEAR(std::min(roll, 360.0f - roll), 0.0f, 1e-3f);
        }
    }
}

TEST_F(PlayerSpaceFollow, OnATargetParentThePanelStaysPutAndEasesTowardsTheFollowedCamerasRoll) {
    Engine::GameObject& seat = world.CreateGameObject("Seat");
    seat.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    Engine::GameObject& rig = world.CreateGameObject("Loading Rig");
    Engine::Camera& loadingCamera = rig.CreateChild("Loading Camera").AddComponent<Engine::Camera>();
    struct Case {
        const char* name;
        Engine::Camera* target;  // none follows the main camera
    };
    const Case cases[] = {{"main camera", nullptr}, {"target camera", &loadingCamera}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->SetTargetCamera(c.target);
        // Camera and parent are set before the local pose, since a change of camera can move a
        // free panel at once. The pose is relative to the seat: 1 ahead of it is (5, 0, 1) in the
        // world.
        panel->SetTargetParent(&seat.GetTransform());
        panel->GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
        panel->GetTransform().SetLocalRotation(Engine::Quat::Identity());
        Engine::Camera& followed = c.target ? *c.target : *camera;
        // Inside the band; riding on a parent the panel does not turn after the view.
        followed.GetTransform().SetLocalRotation(Engine::Quat::Euler(0.0f, 60.0f, 20.0f));
        world.Step();
        // Yaw is dropped and the 20 degree roll is taken at the lower speed of 2 per second. One
        // frame covers a thirtieth of it, under a degree, although the camera is about 63 degrees
        // off.
        ExpectSameRotation(panel->GetTransform().LocalRotation(),
                           Blend(Engine::Quat::Identity(), Engine::Quat::Euler(0.0f, 0.0f, 20.0f), 2.0f * Frame));
        EXPECT_EQ(panel->GetTransform().Position(), Engine::Vector3(5.0f, 0.0f, 1.0f));
        panel->SetTargetParent(nullptr);
        EXPECT_EQ(panel->GetTransform().Parent(), nullptr);
        EXPECT_EQ(panel->GetTransform().Position(), Engine::Vector3(5.0f, 0.0f, 1.0f));  // world placement kept
        followed.GetTransform().SetLocalRotation(Engine::Quat::Identity());
    }
}

TEST_F(PlayerSpaceFollow, ATargetCameraIsFollowedInPlaceOfTheMainCamera) {
    Engine::Camera& loadingCamera = world.CreateGameObject("Loading Camera").AddComponent<Engine::Camera>();
    loadingCamera.GetTransform().SetPosition({0.0f, 2.0f, 3.0f});
    panel->SetTargetCamera(&loadingCamera);
    EXPECT_EQ(panel->GetTransform().Position(), Engine::Vector3(0.0f, 2.0f, 3.0f));  // at once
    panel->SetCurrentCamera(camera);  // ignored while a target is set
    EXPECT_EQ(panel->CurrentCamera(), &loadingCamera);
    loadingCamera.GetTransform().SetRotation(Engine::Quat::Euler(0.0f, 150.0f, 0.0f));
    world.Step();
    ExpectSameRotation(Panel(), Engine::Quat::Euler(0.0f, 50.0f, 0.0f));
}

TEST(FollowBandClamps, EachSetterClampsAgainstTheOtherBoundAndBothAtOnceTakeANewBand) {
    struct Case {
        const char* name;
        void (*set)(FollowBand&);
        float min, max, in, out;
    };
    // A single bound stops at the other one, so a minimum of 150 becomes 100. Setting both judges
    // the new pair by itself: 120 and 200 are kept although 120 is above the old maximum, and for
    // 90 and 30 the maximum wins, giving 30 and 30.
    const Case cases[] = {
        {"minimum below zero", [](FollowBand& b) { b.SetMinDegreesOffCamera(-5.0f); }, 0, 100, 2, 100},
        {"minimum above the maximum", [](FollowBand& b) { b.SetMinDegreesOffCamera(150.0f); }, 100, 100, 2, 100},
        {"maximum below the minimum", [](FollowBand& b) { b.SetMaxDegreesOffCamera(10.0f); }, 24, 24, 2, 100},
        {"maximum past a full turn", [](FollowBand& b) { b.SetMaxDegreesOffCamera(400.0f); }, 24, 360, 2, 100},
        {"speeds", [](FollowBand& b) { b.SetSmoothInSpeed(-1.0f), b.SetSmoothOutSpeed(500.0f); }, 24, 100, 0, 360},
        {"a band above the old maximum", [](FollowBand& b) { b.SetDegreesOffCamera(120.0f, 200.0f); }, 120, 200, 2, 100},
        {"crossed bounds", [](FollowBand& b) { b.SetDegreesOffCamera(90.0f, 30.0f); }, 30, 30, 2, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FollowBand band(24.0f, 100.0f, 2.0f, 100.0f);
        c.set(band);
        EXPECT_EQ(band.MinDegreesOffCamera(), c.min);
        EXPECT_EQ(band.MaxDegreesOffCamera(), c.max);
        EXPECT_EQ(band.SmoothInSpeed(), c.in);
        EXPECT_EQ(band.SmoothOutSpeed(), c.out);
    }
}

}  // namespace
