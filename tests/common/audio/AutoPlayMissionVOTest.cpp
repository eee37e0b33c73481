// The mission voice-over plays once per hero per run, the first time that hero's briefing closes.
#include <gtest/gtest.h>

#include <memory>

#include "common/audio/AutoPlayMissionVO.h"
#include "engine/core/GameObject.h"
#include "framework/game/AudioManager.h"
#include "tests/common/support/GameWorld.h"

namespace {

using Common::Scripts::Audio::PlayRandomAudioClip;

// Builds a briefing with six speakers, each with one short clip, and counts how often each clip
// plays as briefings close for different heroes. PlayMissionVO only starts the wait, so a test has
// to step the world before a play can be seen. What was already said is kept by the application's
// audio manager, and the tests read it there as well.
class MissionVO : public CommonTest::GameWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(ReachLevel(0));
        Engine::GameObject& briefing = world.CreateGameObject("Briefing");
        vo = &briefing.AddComponent<Common::Audio::AutoPlayMissionVO>();
        vo->delay = 0.5f;
        for (std::size_t hero = 0; hero < 6; ++hero) {
            Engine::GameObject& speaker = briefing.CreateChild("Hero");
            auto& player = speaker.AddComponent<PlayRandomAudioClip>();
            auto& line = speaker.AddComponent<Engine::AudioSource>();
            // At 0.2 seconds the clip is over within the 20 extra steps that end each row, so no
            // line is still sounding when the next call is made.
            line.clip = std::make_shared<Engine::AudioClip>(Engine::AudioClip{"mission", 0.2f});
            player.source.emplace_back(&line);
            vo->playMissionVO[hero].Reset(&player);
            lines[hero] = &line;
        }
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step();
    }
    Common::Audio::AutoPlayMissionVO* vo = nullptr;
    Engine::AudioSource* lines[6] = {};
};

TEST_F(MissionVO, EachHeroSpeaksOnlyAtItsFirstBriefingAfterTheDelay) {
    // The index counts heroes from 0, so 2 raises the third column. Both -1 and 6 lie outside the
    // six speakers and change nothing.
    struct Row {
        int index;
        int heroPlays[6];  // every hero's plays so far, after the call and its delay
    } rows[] = {
        {2, {0, 0, 1, 0, 0, 0}},
        {2, {0, 0, 1, 0, 0, 0}},  // the same hero's second briefing
        {-1, {0, 0, 1, 0, 0, 0}},  // the hub: nothing
        {6, {0, 0, 1, 0, 0, 0}},
        {3, {0, 0, 1, 1, 0, 0}},
        {0, {1, 0, 1, 1, 0, 0}},
        {5, {1, 0, 1, 1, 0, 1}},
        {0, {1, 0, 1, 1, 0, 1}},
    };
    const int none[6] = {};
    const int* before = none;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        vo->PlayMissionVO(app, r.index);
        // The delay of 0.5 seconds is 30 steps of a sixtieth: after 29 the counts must still be
        // the previous row's, and the 30th brings the play.
        Steps(29);
        for (int hero = 0; hero < 6; ++hero)
            EXPECT_EQ(lines[hero]->PlayCount(), before[hero]) << "not before the delay, hero " << hero;
        before = r.heroPlays;
        Steps(1);
        for (int hero = 0; hero < 6; ++hero) EXPECT_EQ(lines[hero]->PlayCount(), r.heroPlays[hero]) << "hero " << hero;
        Steps(20);
    }
    const auto& played = app->AudioManager()->PlayedMissionVO();
    EXPECT_TRUE(played.ThalvorPlayedStatus.missionVOPlayed);
    EXPECT_FALSE(played.CorvanePlayedStatus.missionVOPlayed);
}

TEST_F(MissionVO, AnApplicationObjectGoneDuringTheDelayEndsItQuietly) {
    vo->PlayMissionVO(nullptr, 1);
    // Forty steps run past the 30 of the delay, so the missing play is not just a late one.
    Steps(40);
    EXPECT_EQ(lines[1]->PlayCount(), 0);
    EXPECT_FALSE(app->AudioManager()->PlayedMissionVO().CorvanePlayedStatus.missionVOPlayed);
}

}  // namespace
