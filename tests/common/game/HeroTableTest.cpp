// The hero table: each hero's row reaches its own named member of the records that keep one per hero
// (a list out of step with the table would hand one hero's events to another), and the first scene's
// catalogue and unlock thresholds are the table's.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/game/HeroTable.h"
#include "common/game/RecentSceneListener.h"
#include "common/scripts/audio/PlayWinLoseAudio.h"
#include "common/ui/endgame/SetupScoreScreen.h"
#include "framework/game/GameDataLoader.h"
#include "framework/save/ScoringManager.h"
#include "tests/common/support/GameWorld.h"

namespace {

using Common::Game::HeroRecord;
using Common::Game::HeroTable;
using Common::Game::VelmoraGame;
using Common::Scripts::Audio::PlayWinLoseAudio;

// These tests hold the hero table against the code that depends on it. The first checks the table
// alone: lookups by game lead back to the same row, and no two heroes share a scene or a save
// slot. The second compares addresses to see that each record hands out the member meant for that
// hero. The last starts the game and compares the loaded catalogue and thresholds with the rows.
TEST(HeroTable, EveryHeroOnceInGameOrderAndNoneForTheHubOrBeyond) {
    std::set<std::string> names;
    std::set<int> slots;
    for (const HeroRecord& hero : HeroTable::All()) {
        EXPECT_EQ(HeroTable::Find(hero.game), &hero);
        EXPECT_EQ(&HeroTable::Get(hero.game), &hero);
        EXPECT_STREQ(Common::Game::GameName(hero.game), hero.name);
        names.insert(hero.sceneName);
        slots.insert(static_cast<int>(hero.saveLocation));
    }
    EXPECT_EQ(names.size(), HeroTable::Count);
    EXPECT_EQ(slots.size(), HeroTable::Count);
    for (int game : {0, 7, -1, 100}) EXPECT_EQ(HeroTable::Find(game), nullptr) << game;
    EXPECT_THROW(HeroTable::Get(VelmoraGame::Varnhold), std::out_of_range);
}

// Addresses are compared and not contents, since the members of freshly made records could be
// equal and hide a swapped pair.
TEST(HeroTable, EachHeroReachesItsOwnNamedMember) {
    PlayWinLoseAudio audio;
    Common::Game::RecentSceneListener listener;
    Common::UI::EndGame::SetupScoreScreen screen;
    auto& events = audio.heroWinLoseStatus;
    auto& returns = listener.heroReturnEvent;
    struct Row {
        VelmoraGame game;
        PlayWinLoseAudio::WinLoseEvents* result;
        Common::Game::RecentSceneListener::ReturnEvent* welcome;
        std::string* logo;
    };
    // The pairs are written out by hand on purpose of the check: built from the table, they would
    // repeat its mistakes. Orthelle's logo is the one member whose name doesn't follow the hero's.
    const Row rows[] = {
        {VelmoraGame::Halvek, &events.HalvekEvents, &returns.HalvekEvent, &screen.halvekLogo},
        {VelmoraGame::Corvane, &events.CorvaneEvents, &returns.CorvaneEvent, &screen.corvaneLogo},
        {VelmoraGame::Thalvor, &events.ThalvorEvents, &returns.ThalvorEvent, &screen.thalvorLogo},
        {VelmoraGame::Zephran, &events.ZephranEvents, &returns.ZephranEvent, &screen.zephranLogo},
        {VelmoraGame::Orthelle, &events.OrthelleEvents, &returns.OrthelleEvent, &screen.qxLogo},
        {VelmoraGame::Kestamir, &events.KestamirEvents, &returns.KestamirEvent, &screen.kestamirLogo},
    };
    for (const Row& row : rows) {
        const HeroRecord& hero = HeroTable::Get(row.game);
        EXPECT_EQ(audio.EventsFor(row.game), row.result) << hero.name;
        EXPECT_EQ(&listener.EventOf(hero), row.welcome) << hero.name;
        EXPECT_EQ(&screen.Logo(hero), row.logo) << hero.name;
    }
    // Neither the hub nor Total is a hero, and the answer for both is null, so a caller has to
    // check before using it.
    EXPECT_EQ(audio.EventsFor(VelmoraGame::Varnhold), nullptr);
    EXPECT_EQ(audio.EventsFor(VelmoraGame::Total), nullptr);
}

class HeroTableFirstScene : public CommonTest::GameWorld {};

TEST_F(HeroTableFirstScene, TheCatalogueAndTheUnlockThresholdsAreTheTables) {
    const auto& games = app->GameDataLoader()->gameDatas;
    // The hub takes index 0, hence one entry more than there are heroes, and a hero's game number
    // serves directly as its index below.
    ASSERT_EQ(games.size(), HeroTable::Count + 1);
    EXPECT_EQ(games[0].levelDatas.at(0).sceneName, Common::Game::HubName);
    const auto& thresholds = app->ScoringManager()->GameSaveDataTracker.unlockScoreValues;
    for (const HeroRecord& hero : HeroTable::All()) {
        const auto& level = games.at(static_cast<std::size_t>(hero.game)).levelDatas.at(0);
        EXPECT_EQ(level.sceneName, hero.sceneName);
        EXPECT_EQ(level.loadingSceneName, hero.loadingSceneName);
        EXPECT_EQ(level.scoringSceneName, hero.scoringSceneName);
        // Thresholds are looked up by save slot, not by game number as the catalogue is.
        EXPECT_EQ(thresholds.ValueFor(hero.saveLocation), hero.unlockThreshold) << hero.name;
        // Without this, a threshold left at zero in both places would pass as equal.
        EXPECT_GT(hero.unlockThreshold, 0) << hero.name;
    }
}

}  // namespace
