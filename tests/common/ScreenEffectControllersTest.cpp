// The screen-effect controllers against the main camera's profile: what each writes over its
// timeline, what it leaves alone, and how enabling and disabling switch the effect.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/PostProcessDepthFieldController.h"
#include "common/PostProcessFadeController.h"
#include "common/PostProcessVignetteController.h"
#include "common/PostProcessVignetteFadeController.h"
#include "common/PostProcessVignetteFadeInController.h"
#include "common/PostProcessVignettePulseController.h"
#include "tests/common/support/EffectFixture.h"

namespace CommonTest {
namespace {

using Common::PostProcessDepthFieldController;
using Common::PostProcessFadeController;
using Common::PostProcessVignetteController;
using Common::PostProcessVignetteFadeController;
using Common::PostProcessVignetteFadeInController;
using Common::PostProcessVignettePulseController;
using Engine::GameObject;
using Engine::VignetteModel;

class ScreenEffects : public EffectTest {
protected:
    // The profile is given to the camera before any test adds a controller, because the
    // controllers look it up there when they are activated.
    ScreenEffects() {
        // Values the controllers do not own, set apart from their defaults so a stray write shows.
        VignetteModel::Settings preset;
        preset.center = {0.4f, 0.6f};
        preset.mask = std::make_shared<Engine::Texture>("Mask");
        preset.opacity = 0.5f;
        preset.rounded = true;
        // The controllers that own the intensity replace this value. The masked fade does not, and
        // its test expects to find the 0.3 again.
        preset.intensity = 0.3f;
        profile->vignette.SetSettings(preset);
        camera = &MainCamera(profile);
    }
    // Returns the live record and not a copy, so each call shows what was written last.
    const VignetteModel::Settings& Vignette() const { return profile->vignette.GetSettings(); }

    // Initialised in place, so it already exists when the constructor body fills in its vignette.
    // The camera shares ownership of the same profile, which lets the tests read what the
    // controllers wrote.
    Engine::PostProcessingProfilePtr profile = std::make_shared<Engine::PostProcessingProfile>("Player");
    GameObject* camera = nullptr;
};

TEST_F(ScreenEffects, EachVignetteControllerShowsItsIntensityOverItsTimeline) {
    struct Case {
        std::string name;
        // The add functions refer to the local colour by reference, so they must not be kept
        // beyond this test.
        std::function<void(GameObject&)> add;
        std::vector<std::pair<double, float>> intensityAt;  // timeline seconds since enabling, intensity
    };
    const Engine::Color red{1, 0, 0, 1};
    // The fixed one stays at 0.8. The fade follows 1 - t and holds at 0, the fade-in follows t and
    // holds at 1, and the pulse rises to 1 at one second and is back at 0 at two.
    const std::vector<Case> cases = {
        {"Fixed", [&](GameObject& o) { o.AddComponent<PostProcessVignetteController>().color = red; },
         {{0.0, 0.8f}, {1.0, 0.8f}}},
        {"Fade", [&](GameObject& o) { o.AddComponent<PostProcessVignetteFadeController>().color = red; },
         {{0.25, 0.75f}, {0.5, 0.5f}, {1.0, 0.0f}, {2.0, 0.0f}}},
        {"FadeIn", [&](GameObject& o) { o.AddComponent<PostProcessVignetteFadeInController>().color = red; },
         {{0.25, 0.25f}, {0.5, 0.5f}, {1.0, 1.0f}, {2.0, 1.0f}}},
        {"Pulse", [&](GameObject& o) { o.AddComponent<PostProcessVignettePulseController>().color = red; },
         {{0.5, 0.5f}, {1.0, 1.0f}, {1.5, 0.5f}, {2.0, 0.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new object with a timeline of its own, so its times count from zero
        // although the world has already run for the cases before it.
        GameObject& o = Timed(c.name);
        c.add(o);
        o.SetActive(true);
        // Read before any frame has run, so the switching on has to happen in the enabling itself.
        EXPECT_TRUE(profile->vignette.enabled);
        for (const auto& [time, intensity] : c.intensityAt) {
            StepTo(o, time);
            EXPECT_NEAR(Vignette().intensity, intensity, 0.02f) << "at " << time;
        }
        EXPECT_EQ(Vignette().color, red);
        EXPECT_FLOAT_EQ(Vignette().smoothness, 0.2f);
        EXPECT_FLOAT_EQ(Vignette().roundness, 1.0f);
        // From here on come the values of the preset. A controller that wrote a fresh record
        // instead of changing the existing one would lose them.
        EXPECT_EQ(Vignette().center, Engine::Vector2(0.4f, 0.6f));
        EXPECT_EQ(Vignette().mask->name, "Mask");
        EXPECT_FLOAT_EQ(Vignette().opacity, 0.5f);
        EXPECT_TRUE(Vignette().rounded);
        EXPECT_EQ(Vignette().mode, VignetteModel::Mode::Classic);
        // All the cases share one profile. Switching this one off leaves the next with a single
        // writer and makes its first check meaningful, since the vignette is off again by then.
        o.SetActive(false);
        EXPECT_FALSE(profile->vignette.enabled);
    }
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Engine::Log::Lines().empty()) << Engine::Log::Lines().front();
}

TEST_F(ScreenEffects, AFadeEnabledAgainStartsFromFullIntensityAndAPausedClockHoldsIt) {
    GameObject& o = Timed("Hit");
    o.AddComponent<PostProcessVignetteFadeController>();
    o.SetActive(true);
    StepTo(o, 0.5);
    EXPECT_NEAR(Vignette().intensity, 0.5f, 0.02f);
    Pause();
    // On a running clock these 30 frames would take the fade from 0.5 down to 0, so an unchanged
    // value shows that it follows the timeline.
    world.RunFrames(30);
    EXPECT_NEAR(Vignette().intensity, 0.5f, 0.02f);
    Resume();
    o.SetActive(false);
    o.SetActive(true);
    world.Step();
    // One frame after enabling the fade has lost 1/60 and stands at about 0.983. The narrow
    // tolerance rules out a fade that went on from the earlier 0.5.
    EXPECT_NEAR(Vignette().intensity, 1.0f - 1.0f / 60.0f, 1e-4f);
}

TEST_F(ScreenEffects, TheLaterWriterOfAFrameWinsAndDisablingEitherSwitchesTheVignetteOff) {
    GameObject& fixed = Timed("Fixed");
    fixed.AddComponent<PostProcessVignetteController>();
    GameObject& fade = Timed("Fade");
    fade.AddComponent<PostProcessVignetteFadeController>();
    fade.SetActive(true);
    StepTo(fade, 0.5);
    // Activated while the fade is halfway, so the two intensities, 0.8 and about 0.5, show which
    // controller wrote last.
    fixed.SetActive(true);
    EXPECT_FLOAT_EQ(Vignette().intensity, 0.8f) << "the fixed one writes when it is enabled";
    world.Step();
    EXPECT_NEAR(Vignette().intensity, 0.5f, 0.03f) << "the fade writes again every frame";
    // The fade is still active at this point, but both share the profile's single enabled flag,
    // and whichever is disabled clears it.
    fixed.SetActive(false);
    EXPECT_FALSE(profile->vignette.enabled);
}

TEST_F(ScreenEffects, TheFadeCoversTheViewWithTheMaskedVignetteAtFullOpacity) {
    // No timeline is needed: this controller writes when it is enabled and does not move anything
    // afterwards.
    GameObject& o = Untimed("Fader");
    auto& fader = o.AddComponent<PostProcessFadeController>();
    o.SetActive(true);
    EXPECT_TRUE(profile->vignette.enabled);
    EXPECT_EQ(Vignette().mode, VignetteModel::Mode::Masked);
    EXPECT_FLOAT_EQ(Vignette().opacity, 1.0f);
    EXPECT_FLOAT_EQ(Vignette().intensity, 0.3f) << "the rest is the profile's record as it was";
    EXPECT_EQ(Vignette().mask->name, "Mask");
    o.SetActive(false);
    EXPECT_FALSE(profile->vignette.enabled);
    // The controller keeps a record of its own beside the profile's. Disabling sets the opacity to
    // 0 in that one only.
    EXPECT_FLOAT_EQ(fader.vignetteSet.opacity, 0.0f);
    EXPECT_FLOAT_EQ(Vignette().opacity, 1.0f) << "switching off does not write the record";
    // The controller's own record holds an opacity of 0 at this point, so it has to be raised to 1
    // again before it is written. Otherwise the second fade would be invisible.
    o.SetActive(true);
    EXPECT_FLOAT_EQ(Vignette().opacity, 1.0f);
}

TEST_F(ScreenEffects, DepthOfFieldWritesItsFocusAndKeepsTheKernel) {
    // This is a copy of the settings, so the changes below take effect only through SetSettings.
    auto depth = profile->depthOfField.GetSettings();
    // The kernel size and the camera flag belong to the profile. They are set here so that the
    // checks can tell whether the controller carried them over along with its own three values.
    depth.kernelSize = Engine::DepthOfFieldModel::KernelSize::Large;
    depth.useCameraFov = true;
    profile->depthOfField.SetSettings(depth);
    GameObject& o = Untimed("Focus");
    o.AddComponent<PostProcessDepthFieldController>();
    o.SetActive(true);
    const auto& s = profile->depthOfField.GetSettings();
    EXPECT_TRUE(profile->depthOfField.enabled);
    EXPECT_FLOAT_EQ(s.focusDistance, 10.0f);
    EXPECT_FLOAT_EQ(s.aperture, 32.0f);
    EXPECT_FLOAT_EQ(s.focalLength, 100.0f);
    EXPECT_EQ(s.kernelSize, Engine::DepthOfFieldModel::KernelSize::Large);
    EXPECT_TRUE(s.useCameraFov);
    // Both effects live in the same profile, so this makes sure that the controller switched on
    // its own one only.
    EXPECT_FALSE(profile->vignette.enabled);
    o.SetActive(false);
    EXPECT_FALSE(profile->depthOfField.enabled);
}

TEST_F(ScreenEffects, ATimedControllerWithoutATimelineSaysSoAndWritesNothing) {
    GameObject& fade = Untimed("Fade");
    fade.AddComponent<PostProcessVignetteFadeController>();
    GameObject& pulse = Untimed("Pulse");
    pulse.AddComponent<PostProcessVignettePulseController>();
    fade.SetActive(true);
    pulse.SetActive(true);
    // The count is taken after both activations, so a write made while enabling is not held
    // against the controllers. What must not follow is a write from the 30 frames.
    const int writes = profile->vignette.WriteCount();
    world.RunFrames(30);
    EXPECT_EQ(profile->vignette.WriteCount(), writes);
    // Only the values need the timeline. The vignette itself is switched on all the same and shows
    // the settings the profile already had.
    EXPECT_TRUE(profile->vignette.enabled);
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error),
              (std::vector<std::string>{"Missing timeline on Fade", "Missing timeline on Pulse"}));
}

using BuiltTogether = EffectTest;

// The dash vignette sits in the same scene as the camera and is created first: it still finds the
// camera's profile.
TEST_F(BuiltTogether, AControllerCreatedBeforeTheCameraInOneSceneFindsItsProfile) {
    auto profile = std::make_shared<Engine::PostProcessingProfile>("Player");
    GameObject& rig = Untimed("Rig");
    GameObject& dash = rig.CreateChild("Dash");
    // The dash comes before its sibling, the camera, so on activation its hooks may run while the
    // camera's have not. The lookup must not depend on the camera being awake already.
    dash.AddComponent<PostProcessVignetteController>();
    GameObject& camera = rig.CreateChild("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Engine::Camera>();
    camera.AddComponent<Engine::PostProcessingBehaviour>().profile = profile;
    // Activating the parent brings up both children in one go, after the camera has its tag and
    // its profile.
    rig.SetActive(true);
    // Still being enabled means that the profile was found, because a controller without one
    // switches itself off.
    EXPECT_TRUE(dash.GetComponent<PostProcessVignetteController>()->Enabled());
    EXPECT_TRUE(profile->vignette.enabled);
    EXPECT_FLOAT_EQ(profile->vignette.GetSettings().intensity, 0.8f);
}

// A level's controller comes up while another scene's camera is still the main one: the behaviour
// its scene set is kept.
TEST_F(BuiltTogether, ABehaviourTheSceneSetIsKeptWhateverCameraIsMain) {
    auto other = std::make_shared<Engine::PostProcessingProfile>("Loading");
    MainCamera(other);
    auto own = std::make_shared<Engine::PostProcessingProfile>("Player");
    GameObject& rig = Untimed("Rig");
    // This camera is not tagged as the main one, so a lookup by tag would end at the other camera
    // and its profile.
    GameObject& eye = rig.CreateChild("Level Camera");
    eye.AddComponent<Engine::Camera>();
    auto& behaviour = eye.AddComponent<Engine::PostProcessingBehaviour>();
    behaviour.profile = own;
    auto& dash = rig.CreateChild("Dash").AddComponent<PostProcessVignetteController>();
    // The reference is set before the rig is activated, since that is when the controller decides
    // whether it still has to search.
    dash.PBehavior.Reset(&behaviour);
    rig.SetActive(true);
    EXPECT_TRUE(dash.Enabled());
    EXPECT_TRUE(own->vignette.enabled);
    EXPECT_FALSE(other->vignette.enabled);
}

using NoProfile = EffectTest;

TEST_F(NoProfile, EveryControllerSwitchesItselfOffWithoutTheCamerasProfile) {
    struct Case {
        std::string type;
        // Returning the base type lets the loop check and set the enabled state without knowing
        // which controller it has.
        std::function<Engine::Component&(GameObject&)> add;
    };
    // The lambdas name their return type because a deduced one would drop the reference and try to
    // return the component by value.
    const std::vector<Case> cases = {
        {"PostProcessVignetteController", [](GameObject& o) -> Engine::Component& { return o.AddComponent<PostProcessVignetteController>(); }},
        {"PostProcessVignetteFadeController", [](GameObject& o) -> Engine::Component& { return o.AddComponent<PostProcessVignetteFadeController>(); }},
        {"PostProcessVignetteFadeInController", [](GameObject& o) -> Engine::Component& { return o.AddComponent<PostProcessVignetteFadeInController>(); }},
        {"PostProcessVignettePulseController", [](GameObject& o) -> Engine::Component& { return o.AddComponent<PostProcessVignettePulseController>(); }},
        {"PostProcessFadeController", [](GameObject& o) -> Engine::Component& { return o.AddComponent<PostProcessFadeController>(); }},
        {"PostProcessDepthFieldController", [](GameObject& o) -> Engine::Component& { return o.AddComponent<PostProcessDepthFieldController>(); }},
    };
    // A main camera without a post-processing behaviour.
    GameObject& camera = world.CreateGameObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Engine::Camera>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The object is named after the controller, which is why the expected message below
        // contains the type twice.
        GameObject& o = Timed(c.type);
        Engine::Component& controller = c.add(o);
        o.SetActive(true);
        EXPECT_FALSE(controller.Enabled());
        // Switching it on by hand runs the same check again, and the controller goes off once
        // more. The count below still expects a single message, so the second attempt has to be
        // silent.
        controller.SetEnabled(true);
        EXPECT_FALSE(controller.Enabled());
        EXPECT_EQ(Engine::Log::Count(c.type + " on " + c.type +
                                     " found no screen-effect profile on the main camera; it switches itself off"),
                  1u);
    }
    // With all six controllers off, a few frames must pass without one of them reaching for the
    // profile it does not have.
    world.RunFrames(3);
}

}  // namespace
}  // namespace CommonTest
