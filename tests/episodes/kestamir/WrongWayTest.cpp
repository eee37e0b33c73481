// The wrong-way feedback as the level runs it: the panel's darkening, the arrow that points back to
// the course and its fade, the exposure variant, and the fly-through tag map.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/ui/Image.h"
#include "episodes/kestamir/FlyThroughEffects.h"
#include "episodes/kestamir/PostProcessWrongWayDimmerController.h"
#include "episodes/kestamir/WrongWayArrowBehavior.h"
#include "episodes/kestamir/WrongWayDimmerController.h"
#include "tests/episodes/kestamir/support/FlyingWorld.h"

namespace KestamirTest {
namespace {

using State = Kestamir::WrongWayDimmerController::ArrowState;

// The accessors dereference the level's pointers unchecked, so a test may use them only after
// ReachKestamir has succeeded.
class WrongWayTest : public FlyingWorld {
protected:
    Kestamir::WrongWayDimmerController& Dimmer() const { return *level.dimmer; }
    float PanelAlpha() const { return Dimmer().GetComponent<Engine::Image>()->color.a; }
    Engine::GameObject& LeftArrow() const { return *Dimmer().leftArrow; }
    Engine::GameObject& RightArrow() const { return *Dimmer().rightArrow; }
    // Turns the head to `yaw` and lets a few physics steps see it.
    void Turn(float yaw) {
        // Look only sets the held head pose, with pitch back at 0; the level reacts to it in the
        // frames run next.
        Look(yaw);
        world.RunFrames(3);
    }
};

TEST_F(WrongWayTest, ArrowPointsBackToTheCourseAndFadesWhenTheViewReturns) {
    ASSERT_TRUE(ReachKestamir());
    Turn(0.0f);
    EXPECT_EQ(PanelAlpha(), 0.0f);
    EXPECT_EQ(Dimmer().State(), State::Off);
    Turn(-100.0f);  // d about -0.17
    // d is the cosine of the yaw: cos(-100°) = -sin(10°), about -0.174. The expected alpha 1 - d -
    // 0.85 is then about 0.324, so the panel is already darkening while d is not yet low enough
    // for an arrow.
    EXPECT_NEAR(PanelAlpha(), 1.0f + std::sin(10.0f * Engine::Mathf::Deg2Rad) - 0.85f, 1e-4f);
    EXPECT_EQ(Dimmer().State(), State::Off);
    EXPECT_FALSE(RightArrow().ActiveSelf());
    Turn(-127.0f);  // d about -0.6: the course lies to the right
    EXPECT_EQ(Dimmer().State(), State::Right);
    EXPECT_TRUE(RightArrow().ActiveSelf());
    EXPECT_FALSE(LeftArrow().ActiveSelf());
    // The moment within the pulse is not fixed here, so only the range of the alpha is checked.
    ASSERT_TRUE(RunLevelSeconds(1.5));
    EXPECT_TRUE(RightArrow().GetComponent<Kestamir::WrongWayArrowBehavior>()->Pulsing());
    const float pulse = RightArrow().GetComponent<Engine::Image>()->color.a;
    EXPECT_GE(pulse, 0.2f);
    EXPECT_LE(pulse, 1.0f);
    // On through the back to the other side: the left arrow, the right one gone at once.
    Turn(180.0f);
    // Going by way of 180 keeps the view turned from the course throughout, so the state passes
    // from Right to Left without an Off that would start a fade.
    Turn(127.0f);
    EXPECT_EQ(Dimmer().State(), State::Left);
    EXPECT_TRUE(LeftArrow().ActiveSelf());
    EXPECT_FALSE(RightArrow().ActiveSelf());
    Turn(20.0f);
    // The state drops to Off at once, while the arrow's object stays active until its fade is
    // done: still there after 0.5 s, gone by about 1.1 s.
    EXPECT_EQ(Dimmer().State(), State::Off);
    EXPECT_TRUE(LeftArrow().GetComponent<Kestamir::WrongWayArrowBehavior>()->IsFading());
    ASSERT_TRUE(RunLevelSeconds(0.5));
    EXPECT_TRUE(LeftArrow().ActiveSelf());
    ASSERT_TRUE(RunLevelSeconds(0.6));
    EXPECT_FALSE(LeftArrow().ActiveSelf());
}

TEST_F(WrongWayTest, ExposureDarkensWithTheTurnAndComesBackWhenSwitchedOff) {
    // Must be set before ReachKestamir, which builds the level this changes.
    adjust = [](KestamirScene::Level& l) {
        auto profile = std::make_shared<Engine::PostProcessingProfile>("Flight");
        auto settings = profile->colorGrading.GetSettings();
        // A base other than 0 tells a return to the profile's own exposure from a plain reset.
        settings.postExposure = 0.5f;
        profile->colorGrading.SetSettings(settings);
        l.head->AddComponent<Engine::PostProcessingBehaviour>().profile = profile;
    };
    ASSERT_TRUE(ReachKestamir());
    // Made once the level's head is the main camera, whose profile it takes.
    auto& dimmer = level.head->AddComponent<Kestamir::PostProcessWrongWayDimmerController>();
    auto& profile = *level.head->GetComponent<Engine::PostProcessingBehaviour>()->profile;
    Turn(0.0f);
    EXPECT_FLOAT_EQ(profile.colorGrading.GetSettings().postExposure, 0.5f);
    Turn(180.0f);
    EXPECT_FLOAT_EQ(profile.colorGrading.GetSettings().postExposure, -30.0f);
    // The head still looks backwards and no frame runs before the check, so the exposure must come
    // back within this call.
    dimmer.SetEnabled(false);
    EXPECT_FLOAT_EQ(profile.colorGrading.GetSettings().postExposure, 0.5f);
}

TEST_F(WrongWayTest, FlyThroughMapRaisesItsTagsEventsAndRefusesARepeatedTag) {
    adjust = [](KestamirScene::Level& l) {
        for (const char* name : {"Even", "Uneven", "Repeated"}) {
            auto& map = l.course->CreateChild(name).AddComponent<Kestamir::FlyThroughEffects>();
            map.effectTags = {"Cloud", "Ice"};
            // Two tags against one event makes the uneven map; the std::string is needed because
            // == on two char pointers would compare addresses.
            map.effectEvents.resize(std::string(name) == "Uneven" ? 1 : 2);
            if (std::string(name) == "Repeated") map.effectTags = {"Cloud", "Cloud"};
        }
    };
    ASSERT_TRUE(ReachKestamir());
    // The explicit reference return type matters: a plain auto would return a copy, and the
    // listeners would be added to that.
    auto map = [&](const char* name) -> Kestamir::FlyThroughEffects& {
        return *level.course->GetTransform().Find(name)->GetGameObject().GetComponent<Kestamir::FlyThroughEffects>();
    };
    int clouds = 0, ice = 0;
    map("Even").effectEvents[0].AddListener([&] { ++clouds; });
    map("Even").effectEvents[1].AddListener([&] { ++ice; });
    map("Even").ActivateEffect("Ice");
    // No map holds "Rock", so this must raise neither event.
    map("Even").ActivateEffect("Rock");
    EXPECT_EQ(clouds, 0);
    EXPECT_EQ(ice, 1);
    // A count mismatch maps nothing at all, not even the first pair, whereas a repeated tag keeps
    // its first entry.
    EXPECT_EQ(map("Uneven").MappedCount(), 0u);
    EXPECT_EQ(map("Repeated").MappedCount(), 1u);
    EXPECT_TRUE(Engine::Log::Contains(
        "Exception in FlyThroughEffects.OnCreate on 'Repeated': An item with the same key has already been added. Key: Cloud"));
}

}  // namespace
}  // namespace KestamirTest
