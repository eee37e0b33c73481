// The mute controls in the game's own first scene: what they apply when created, what they store,
// and the player's stored choice across two runs on one preference file.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/scripts/audio/SoundMuteControls.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/GameObject.h"
#include "framework/save/PreferencesManager.h"
#include "tests/common/support/GameWorld.h"
#include "tests/engine/support/TempPath.h"

namespace {

using Common::Scripts::Audio::SoundMuteControls;

// Derives from a gtest fixture but is built by hand as a plain object, so one test can hold
// several runs in turn, each with its own world. The using lines below lift the base's protected
// members so that tests can reach them from outside.
class MuteRun : public CommonTest::GameWorld {
public:
    explicit MuteRun(const std::filesystem::path& file = {}) : GameWorld(file) {}
    // The fixture base leaves this pure virtual; the empty body is what lets the class be
    // instantiated outside a TEST.
    void TestBody() override {}
    using GameWorld::app;
    using GameWorld::ReachLevel;
    using GameWorld::world;

    Engine::AudioMiddleware& audio() { return world.GetSubsystem<Engine::AudioMiddleware>(); }
    QuorvexVR::Application::Preferences::PreferencesManager& preferences() { return *app->PreferencesManager(); }
    bool StoredMute() { return preferences().GetPreference<bool>("Varnhold.Mute", false).Value(); }
    SoundMuteControls& Controls(bool withGameManager) {
        Engine::GameObject& object = world.CreateGameObject("Settings");
        // Activation is what creates the controls, so the object stays inactive until the game
        // manager is in place. Adding the component to an active object would let it start before
        // `gm` is set.
        object.SetActive(false);
        auto& controls = object.AddComponent<SoundMuteControls>();
        if (withGameManager) controls.gm.Reset(CurrentGameManager());
        object.SetActive(true);  // created now, with its game manager set
        return controls;
    }
    // The last mute call the middleware received: "mute", "unmute" or "".
    std::string LastMuteCall() {
        const auto& calls = audio().Calls();
        // Walks from the newest call back, skipping other kinds, so play calls made after a mute
        // don't hide it.
        for (auto c = calls.rbegin(); c != calls.rend(); ++c) {
            if (c->kind == Engine::AudioCallKind::MuteAll) return "mute";
            if (c->kind == Engine::AudioCallKind::UnmuteAll) return "unmute";
        }
        return "";
    }
};

class MuteControls : public ::testing::Test {
protected:
    MuteRun run;
    void SetUp() override { ASSERT_TRUE(run.ReachLevel(5)); }
};

TEST(MuteControlsCreation, AppliesTheStoredChoiceUnlessTheRunBootedThroughTheHub) {
    struct Row {
        const char* name;
        bool stored;
        bool bootUpAskedFirst;  // the hub's first start asks for "Varnhold.BootUp" with default true
        const char* applied;
        // True here stands for muted: it matches `applied` being "mute", not the stored value. In
        // the third row the store holds true, yet the controls unmute and this is false.
        bool audioPreference;
    } rows[] = {
        {"stored mute", true, false, "mute", true},
        {"stored sound on", false, false, "unmute", false},
        {"boot-up with stored mute", true, true, "unmute", false},
        {"boot-up with sound on", false, true, "unmute", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new world for each row, because a "Varnhold.BootUp" preference asked for in one row
        // would otherwise still be there for the next.
        MuteRun fresh;
        ASSERT_TRUE(fresh.ReachLevel(0));
        fresh.preferences().GetPreference<bool>("Varnhold.Mute", false).SetValue(r.stored);
        if (r.bootUpAskedFirst) fresh.preferences().GetPreference<bool>("Varnhold.BootUp", true);
        // Drops the mute calls made while the hub was starting, so an answer other than "" can
        // only come from the controls created next.
        fresh.audio().ClearRecord();
        auto& controls = fresh.Controls(true);
        EXPECT_EQ(fresh.LastMuteCall(), r.applied);
        EXPECT_EQ(controls.initialBoot, r.bootUpAskedFirst);
        EXPECT_EQ(controls.audioPreference, r.audioPreference);
        EXPECT_EQ(fresh.StoredMute(), r.stored) << "creating the controls never changes the stored choice";
    }
}

TEST_F(MuteControls, TheSetOperationsStoreOnlyThroughAGameManagerAndThePlainOnesNever) {
    struct Row {
        const char* name;
        bool withGameManager;
        void (SoundMuteControls::*operation)();
        const char* applied;
        bool stored;
    } rows[] = {
        {"mute and store", true, &SoundMuteControls::MuteAllSet, "mute", true},
        {"unmute and store", true, &SoundMuteControls::UnmuteAllSet, "unmute", false},
        {"mute without a game manager", false, &SoundMuteControls::MuteAllSet, "mute", false},
        {"plain mute", true, &SoundMuteControls::MuteAll, "mute", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Undoes what the row before stored. The first row leaves true behind, which would make
        // the third row, expecting false without a game manager, fail.
        run.preferences().GetPreference<bool>("Varnhold.Mute", false).SetValue(false);
        auto& controls = run.Controls(r.withGameManager);
        (controls.*r.operation)();
        EXPECT_EQ(run.LastMuteCall(), r.applied);
        EXPECT_EQ(run.StoredMute(), r.stored);
        // Reads the same choice under its raw key in the preference store, where it is an int. The
        // default of -1 tells a missing key from a stored false, which reads 0.
        EXPECT_EQ(run.world.GetPreferences().GetInt("Quorvex.Velmora.varnhold.mute", -1), r.stored ? 1 : 0);
    }
}

TEST_F(MuteControls, TheSettingsDisplayFollowsTheLastAppliedState) {
    auto& controls = run.Controls(true);
    std::vector<std::string> shown;
    // The listeners join after creation, so they record only what follows. Three entries for three
    // CheckMuteSettings calls also show that MuteAllSet and UnmuteAllSet raise neither event
    // themselves.
    controls.settingsShowMuted.AddListener([&] { shown.push_back("muted"); });
    controls.settingsShowUnmuted.AddListener([&] { shown.push_back("unmuted"); });
    controls.CheckMuteSettings();
    controls.MuteAllSet();
    controls.CheckMuteSettings();
    controls.UnmuteAllSet();
    controls.CheckMuteSettings();
    EXPECT_EQ(shown, (std::vector<std::string>{"unmuted", "muted", "unmuted"}));
}

TEST(MuteAcrossRuns, TheChoiceStoredInOneRunIsAppliedInTheNextAndSurvivesItsBootUp) {
    const auto file = EngineTest::UniqueTempPath("mute-prefs.txt");
    std::filesystem::remove(file);
    {
        // The inner scopes end each run before the next one opens the file, so the choice can pass
        // between them only through what was saved.
        MuteRun first(file);
        ASSERT_TRUE(first.ReachLevel(5));
        first.Controls(true).MuteAllSet();
        ASSERT_TRUE(first.world.GetPreferences().Save());
    }
    {
        // The second run boots through the hub, whose first start asks for "Varnhold.BootUp".
        MuteRun second(file);
        ASSERT_TRUE(second.ReachLevel(0));
        // Has to come before the controls are created, since they look for this preference as they
        // start.
        second.preferences().GetPreference<bool>("Varnhold.BootUp", true);
        second.Controls(true);
        EXPECT_EQ(second.LastMuteCall(), "unmute");
        EXPECT_TRUE(second.StoredMute()) << "the boot-up path keeps the stored choice";
        // Saves again so that the third run reads what the boot-up run left. Had that run stored
        // its own "unmute", the third would start with sound on.
        ASSERT_TRUE(second.world.GetPreferences().Save());
    }
    {
        MuteRun third(file);
        ASSERT_TRUE(third.ReachLevel(5));
        auto& controls = third.Controls(true);
        EXPECT_EQ(third.LastMuteCall(), "mute");
        EXPECT_TRUE(controls.audioPreference);
    }
    std::filesystem::remove(file);
}

}  // namespace
