// The pause menu's pieces on their own: the dwell button's growth, the chapter dots, the head-anchored
// body-space menu and the roll counter. Frames last 1/64 s, so times add up exactly.
#include <gtest/gtest.h>

#include <memory>

#include "common/CounterCameraZRotation.h"
#include "common/UIAnimationChapterIndicatorController.h"
#include "common/UIBodySpaceMenuController.h"
#include "common/temp/UIPauseButton.h"
#include "engine/animation/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/PointerEventData.h"

namespace {

using Engine::Vector3;

// A frame of 1/64 s is a power of two, so a float holds it exactly and 64 of them sum to exactly
// 1. The frame counts below rely on this: with 1/60 the sums would round, and a dwell could end a
// frame early or late. The fixed step has the same length.
Engine::WorldSettings Frames64() {
    Engine::WorldSettings s;
    s.frameDelta = 1.0 / 64.0;
    s.fixedDelta = 1.0 / 64.0;
    return s;
}

// Each test gets a fresh world with one camera in it. The log is cleared first because it is
// reached through static calls and would otherwise carry lines over from an earlier test.
class PauseButtons : public ::testing::Test {
protected:
    PauseButtons() : world(Frames64()) {
        Engine::Log::Clear();
        Engine::GameObject& eye = world.CreateGameObject("Main Camera");
        // No test hands the camera to the components that follow the head, so they have to find it
        // for themselves. The tag marks it as the main one.
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<Engine::Camera>();
    }
    void Frames(int count) { world.RunFrames(count); }
    // The angle is in degrees and has no sign, so a smaller value means closer to the target but
    // does not tell from which side.
    static float Angle(const Engine::Quaternion& a, const Engine::Quaternion& b) { return Engine::Quat::Angle(a, b); }

    Engine::World world;
    // Points at a component that belongs to the world, so it is not deleted here.
    Engine::Camera* camera = nullptr;
};

TEST_F(PauseButtons, TheDwellButtonGrowsOverItsDwellTimeAndShrinksBackFromWhereItStood) {
    struct Case {
        const char* name;
        float speedMult;
        // The growth is the timer over the dwell time, multiplied by the speed: at double speed 32
        // frames give 32/64 x 2 = 1, while the timer itself is only half-way.
        int framesToFull;  // at a dwell of 1 s
    };
    const Case cases[] = {{"plain", 1.0f, 64}, {"twice as fast", 2.0f, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject& object = world.CreateGameObject(c.name);
        object.GetTransform().SetLocalPosition(Vector3(1, 0, 0));
        auto& button = object.AddComponent<Temp::UIPauseButton>();
        button.customDwellTime = 1.0f;
        button.highlightSpeedMult = c.speedMult;
        button.highlightOffset = Vector3(0, 0, -1);
        button.highlightScaleMult = Vector3(2, 2, 1);
        int entered = 0, left = 0, clicked = 0;
        button.onPointerEnterAction.AddListener([&] { ++entered; });
        button.onPointerExitAction.AddListener([&] { ++left; });
        button.onClickAction.AddListener([&] { ++clicked; });
        // The new component gets one frame before the first pointer event, so it has its starting
        // position and scale to return to.
        Frames(1);
        Engine::PointerEventData data(nullptr);

        button.OnPointerEnter(data);  // the first step runs at once
        // The enter call already made one step, so these frames bring the plain button to 63/64
        // and the fast one to 31/64 x 2 = 62/64, both one step short of full.
        Frames(c.framesToFull - 2);
        EXPECT_LT(object.GetTransform().LocalScale().x, 2.0f);
        Frames(1);
        EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 2.0f);
        EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().z, -1.0f);
        // The fast button is full at half its dwell, so its timer still has 32 steps to go. The
        // growth must stay capped at 1 meanwhile, or the scale would pass 2.
        Frames(64);  // full stays full while the timer finishes
        EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 2.0f);
        EXPECT_FLOAT_EQ(button.DwellTimer(), 1.0f);
        EXPECT_FALSE(button.Dwelling());

        button.OnPointerExit(data);
        // Leaving also steps at once: 1 + 31 steps take the timer from 1 down to 32/64 = 0.5.
        Frames(31);
        EXPECT_FLOAT_EQ(button.DwellTimer(), 0.5f);
        button.OnPointerEnter(data);  // back from where it stood, not from the start
        EXPECT_FALSE(button.Decaying());
        // Again 1 + 31 steps, from 0.5 up to 1. A timer restarted from 0 would only reach 0.5
        // here.
        Frames(31);
        EXPECT_FLOAT_EQ(button.DwellTimer(), 1.0f);
        button.OnPointerExit(data);
        // 64 steps are enough to empty the timer, and the surplus shows that it stops at 0 and the
        // decay ends.
        Frames(70);
        EXPECT_FLOAT_EQ(button.DwellTimer(), 0.0f);
        EXPECT_FALSE(button.Decaying());
        EXPECT_EQ(object.GetTransform().LocalPosition(), Vector3(1, 0, 0));
        EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.0f);

        button.OnPointerClick(data);
        EXPECT_EQ(button.CustomDwellTime(), 1.0f);
        EXPECT_EQ((std::vector<int>{entered, left, clicked}), (std::vector<int>{2, 2, 1}));
    }
}

TEST_F(PauseButtons, AButtonWithNoDwellTimeJumpsToItsEnds) {
    Engine::GameObject& object = world.CreateGameObject("Instant");
    auto& button = object.AddComponent<Temp::UIPauseButton>();
    button.customDwellTime = 0.0f;
    button.highlightScaleMult = Vector3(3, 3, 3);
    Frames(1);
    Engine::PointerEventData data(nullptr);
    // No frame runs after this call or the exit below, so with a dwell of 0 both ends must be
    // reached inside the handlers themselves.
    button.OnPointerEnter(data);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 3.0f);
    button.OnPointerExit(data);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.0f);
    button.highlightScaleMult = Vector3(2, 2, 2);
    // A scale that is neither the resting 1 nor the highlighted 2 shows that reset puts back the
    // remembered scale and does not build on the current one.
    object.GetTransform().SetLocalScale(Vector3(5, 5, 5));
    button.reset();
    EXPECT_EQ(object.GetTransform().LocalScale(), Vector3(1, 1, 1));
}

TEST_F(PauseButtons, ChapterDotsGoRoundOneAtATime) {
    // The three dots share this controller, yet each animator must keep its own "active" value, or
    // they would all light together.
    auto controller = std::make_shared<Engine::AnimatorController>("Dot");
    controller->AddBool("active");
    controller->AddState("Idle");
    Engine::GameObject& object = world.CreateGameObject("Chapters");
    auto& chapters = object.AddComponent<UIAnimationChapterIndicatorController>();
    std::vector<Engine::Animator*> dots;
    for (int i = 0; i < 3; ++i) {
        dots.push_back(&object.CreateChild("Dot " + std::to_string(i)).AddComponent<Engine::Animator>(controller));
        chapters.indicators.emplace_back(dots.back());
    }
    auto lit = [&] {
        std::vector<bool> out;
        for (auto* dot : dots) out.push_back(dot->GetBool("active"));
        return out;
    };
    Frames(1);
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, false}));
    // One row per advance from dot 0: 1, then 2, then round to 0 again. The previous dot has to go
    // dark in the same call, since no frame runs in between.
    const std::vector<std::vector<bool>> expected = {{false, true, false}, {false, false, true}, {true, false, false}};
    for (const auto& step : expected) {
        chapters.AdvanceToNextChapter();
        EXPECT_EQ(lit(), step);
    }
    EXPECT_EQ(chapters.currentIndicator, 0);

    // With no indicators there is no count to wrap round by, so advancing must leave the index at
    // 0.
    auto& empty = world.CreateGameObject("No Chapters").AddComponent<UIAnimationChapterIndicatorController>();
    Frames(1);
    empty.AdvanceToNextChapter();
    EXPECT_EQ(empty.currentIndicator, 0);
}

TEST_F(PauseButtons, TheBodySpaceMenuStartsLevelWithTheHeadAndTurnsFasterTheFurtherTheGazeStrays) {
    camera->GetTransform().SetPosition(Vector3(0, 1.6f, 0));
    // Pitch 10, yaw 40 and roll 30: the menu should take over the first two and drop the roll,
    // which gives (10, 40, 0) below.
    camera->GetTransform().SetRotation(Engine::Quat::Euler(10, 40, 30));
    Engine::GameObject& object = world.CreateGameObject("Body Space Menu");
    auto& controller = object.AddComponent<UIBodySpaceMenuController>();
    controller.maxDelta = 1.0f;
    controller.slowSpeed = 0.25f;
    controller.fastSpeed = 1.5f;
    Engine::GameObject& menu = object.CreateChild("Menu");
    Engine::GameObject& button = object.CreateChild("Pause Button");
    Engine::GameObject& background = object.CreateChild("Background");
    background.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::make_shared<Engine::Material>("Scroll"));
    controller.menu.Reset(&menu);
    controller.pauseButton.Reset(&button);
    controller.menuBackground.Reset(&background);
    // Pinning also keeps the placing frame free of a turning step.
    controller.pin();  // the first frame only places it
    Frames(1);
    EXPECT_FALSE(menu.ActiveSelf());
    EXPECT_NEAR(Angle(object.GetTransform().Rotation(), Engine::Quat::Euler(10, 40, 0)), 0.0f, 0.01f);
    EXPECT_EQ(object.GetTransform().Position(), Vector3(0, 1.6f, 0));

    controller.unpin();
    struct Case {
        const char* name;
        float yaw;  // of the camera, the menu facing yaw 0
        float expectedStep;
    };
    // The stray is not compared with maxDelta in degrees: 2 degrees would then exceed 1 and turn
    // at the fast speed, yet it still gets about the slow one.
    const Case cases[] = {{"nearly straight at it", 2.0f, 0.25f}, {"90 degrees away", 90.0f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from yaw 0 again, so the turn made in the previous one does not count.
        // The first case goes from 2 degrees off to about 1.75 in one frame.
        object.GetTransform().SetRotation(Engine::Quat::Euler(0, 0.0f, 0));
        camera->GetTransform().SetRotation(Engine::Quat::Euler(0, c.yaw, 0));
        const float before = Angle(object.GetTransform().Rotation(), Engine::Quat::Euler(0, c.yaw, 0));
        Frames(1);
        const float after = Angle(object.GetTransform().Rotation(), Engine::Quat::Euler(0, c.yaw, 0));
        // A step may not overshoot the gaze, hence the smaller of the two values.
        EXPECT_NEAR(before - after, std::min(before, c.expectedStep), 0.02f);
    }
    EXPECT_FLOAT_EQ(controller.StepDegrees(0.0f), 0.25f);
    EXPECT_FLOAT_EQ(controller.StepDegrees(1.0f), 1.5f);
    controller.maxDelta = 0.0f;  // no band to scale by: every stray counts as the largest
    EXPECT_FLOAT_EQ(controller.StepDegrees(0.0f), 1.5f);
    controller.maxDelta = 1.0f;

    // The background scrolls down half a unit a second.
    auto material = background.GetComponent<Engine::MeshRenderer>()->GetMaterial();
    // The earlier frames have already scrolled the texture, so only the difference over the next
    // 64 frames, one second, is checked.
    const float y = material->GetTextureOffset("_MainTex").y;
    Frames(64);
    EXPECT_NEAR(material->GetTextureOffset("_MainTex").y - y, -0.5f, 1e-4f);

    // Menu and pause button swap places within the call, with no frame needed, and resuming swaps
    // them back.
    controller.openMenu();
    EXPECT_TRUE(menu.ActiveSelf());
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_TRUE(controller.menuMode);
    controller.resumeGame();
    EXPECT_FALSE(menu.ActiveSelf());
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_FALSE(controller.menuMode);
}

TEST_F(PauseButtons, AnObjectKeptLevelAgainstTheHeadsRoll) {
    Engine::GameObject& object = world.CreateGameObject("Level");
    object.GetTransform().SetLocalEulerAngles(Vector3(20, 50, 0));
    object.AddComponent<CounterCameraZRotation>();
    camera->GetTransform().SetRotation(Engine::Quat::Euler(0, 0, 30));
    Frames(1);
    const Vector3 angles = object.GetTransform().LocalEulerAngles();
    EXPECT_NEAR(angles.x, 20.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 50.0f, 1e-3f);
    // The head's roll of 30 is countered by -30, which reads back as 330, while pitch and yaw keep
    // their own values.
    EXPECT_NEAR(angles.z, 330.0f, 1e-3f);
}

}  // namespace
