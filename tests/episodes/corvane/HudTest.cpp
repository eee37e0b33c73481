// The car level's heads-up display and its pause as the game runs them: the health gauge's fill and
// colour pulse, its blinking once the car is low on health, the sound paused and muted with the
// game unless the player's mute preference holds it, and the firing-off timer stopped when shooting
// is always on.
#include <gtest/gtest.h>

#include "engine/audio/AudioMiddleware.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "episodes/corvane/TimerEvents.h"
#include "episodes/corvane/car/QD_corvaneSceneManager.h"
#include "episodes/corvane/ui/DamageUISlider.h"
#include "framework/app/ApplicationManager.h"
#include "framework/blocks/ObjectHealth.h"
#include "framework/game/AudioManager.h"
#include "tests/episodes/corvane/support/CorvaneInGame.h"

namespace CorvaneTest {
namespace {

using Engine::Color;

float Off(const Color& a, const Color& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class CorvaneHud : public CorvaneInGame {
protected:
    QuorvexVR::Application::Game::ObjectHealth& Health() const {
        return *level.track.player.root->GetComponent<QuorvexVR::Application::Game::ObjectHealth>();
    }
    Corvane::UI::DamageUISlider& Gauge() const { return *level.healthGauge; }
    Engine::Image& Fill() const { return *Gauge().HealthGaugeFill.Get(); }
};

TEST_F(CorvaneHud, TheHealthGaugeFollowsTheHealthAndPulsesOnEachHit) {
    ASSERT_TRUE(ReachCorvane());
    EXPECT_FLOAT_EQ(Fill().FillAmount(), 1.0f);
    Health().SetHealth(750);
    EXPECT_FLOAT_EQ(Fill().FillAmount(), 0.75f);
    // The hit's colour, fading back to the normal one over the flash.
    world.Step();
    EXPECT_LT(Off(Fill().color, Gauge().LowHealthUIColor), 0.1f);
    ASSERT_TRUE(RunLevelSeconds(Gauge().hitflashDuration / 2.0));
    EXPECT_GT(Off(Fill().color, Gauge().LowHealthUIColor), 0.2f);
    EXPECT_GT(Off(Fill().color, Gauge().MaxHealthUIColor), 0.2f);
    ASSERT_TRUE(RunLevelSeconds(Gauge().hitflashDuration));
    EXPECT_LT(Off(Fill().color, Gauge().MaxHealthUIColor), 0.05f);
    EXPECT_FALSE(Gauge().Flashing());
    Health().SetHealth(1000);
    EXPECT_FLOAT_EQ(Fill().FillAmount(), 1.0f);
}

TEST_F(CorvaneHud, LowOnHealthTheGaugeBlinksInStepWithTheTimelineUntilTheNextHit) {
    ASSERT_TRUE(ReachCorvane());
    Health().SetHealth(200);
    EXPECT_TRUE(Gauge().LowOnHealth());
    EXPECT_FLOAT_EQ(Fill().FillAmount(), 0.2f);
    // Long after the flash it still blinks: from the low colour towards black, once a second.
    ASSERT_TRUE(RunLevelSeconds(3.0));
    EXPECT_TRUE(Gauge().Flashing());
    const double now = LevelTime();
    world.Step();
    const double phase = std::fmod(now + 1.0 / 60.0, 1.0);
    const Color expected = Color::Lerp(Gauge().LowHealthUIColor, Color::Black(), static_cast<float>(phase));
    EXPECT_LT(Off(Fill().color, expected), 0.05f) << phase;
    // A hit then keeps it blinking.
    Health().SetHealth(150);
    ASSERT_TRUE(RunLevelSeconds(2.0));
    EXPECT_TRUE(Gauge().Flashing());
}

TEST_F(CorvaneHud, APauseStopsTheSoundUnlessTheMutePreferenceHoldsIt) {
    ASSERT_TRUE(ReachCorvane());
    for (const bool mutePreference : {false, true}) {
        SCOPED_TRACE(mutePreference ? "mute preference set" : "no mute preference");
        auto& audio = world.GetSubsystem<Engine::AudioMiddleware>();
        app->AudioManager()->SetMutePreference(mutePreference);
        const bool mutedBefore = audio.IsMuted();
        Manager().SetIsPaused(true);
        EXPECT_EQ(audio.IsPaused(), !mutePreference);
        EXPECT_EQ(audio.IsMixerPaused(), !mutePreference);
        EXPECT_EQ(audio.IsMuted(), mutePreference ? mutedBefore : true);
        Manager().SetIsPaused(false);
        EXPECT_FALSE(audio.IsPaused());
        EXPECT_FALSE(audio.IsMixerPaused());
        EXPECT_EQ(audio.IsMuted(), mutePreference ? mutedBefore : false);
        app->AudioManager()->SetMutePreference(false);
    }
}

TEST_F(CorvaneHud, WithShootingAlwaysOnPlayStartStopsTheFiringOffTimer) {
    adjust = [](CorvaneScene::Level& l) {
        auto& settings = *l.track.managers->GetComponent<Corvane::Car::QD_corvaneSceneManager>();
        settings.alwaysShoot = true;
        Engine::GameObject& on = l.track.managers->CreateChild("Hero Gun Firing On");
        on.SetActive(false);
        Engine::GameObject& off = l.track.managers->CreateChild("Hero Gun Firing Off");
        off.AddComponent<TimerEvents>();
        settings.heroGunFiringOn = &on;
        settings.heroGunFiringOff = &off;
    };
    ASSERT_TRUE(ReachCorvane());
    auto& settings = *level.track.managers->GetComponent<Corvane::Car::QD_corvaneSceneManager>();
    EXPECT_TRUE(settings.heroGunFiringOn->ActiveSelf());
    EXPECT_FALSE(settings.heroGunFiringOff->GetComponent<TimerEvents>()->Enabled());
}

}  // namespace
}  // namespace CorvaneTest
