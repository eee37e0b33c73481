// The player's and the tower's health in the arena: hits, the goddess form's reduction, the damage
// tint, the tower's damage states and voice-over, and the two losses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/game/VelmoraScore.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "episodes/orthelle/qx/DemiGoddess.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/TowerHealth.h"
#include "tests/episodes/orthelle/support/ArenaWorld.h"

namespace {

using namespace OrthelleTest;
using Orthelle::PlayerForm;
using Orthelle::QX::PlayerHealth;
using Orthelle::QX::QXManager;
using Orthelle::QX::TowerHealth;

// Deals hits to the arena's player and tower through TakeDamage and checks what follows: health,
// displayed text, shown objects, sounds, events and the match result. The constructor only stores
// the adjust hook; SetUp then brings up the arena, and by the time a test body runs the hook has
// given the player a weapon collider and a goddess form. Player() and Tower() dereference the
// current instances, so they can be used only from then on. The player starts at 100 and the tower
// at 1000, and the cases count down from there unless they set the tower's health themselves.
class ArenaHealth : public ArenaWorld {
protected:
    ArenaHealth() {
        adjust = [this](Orthelle::Content::OrthelleScene::Arena& arena) {
            // A weapon collider of the player's, switched off when the match is over for the player.
            Engine::GameObject& sword = arena.player->CreateChild("Sword");
            weapon = &sword.AddComponent<Engine::BoxCollider>();
            weapon->SetIsTrigger(true);
            arena.player->GetComponentInChildren<PlayerHealth>(true)->PlayerAttackColliders.emplace_back(weapon);
            // The goddess form, whose reduction the healths apply while it lasts.
            arena.player->CreateChild("Goddess Form").AddComponent<Orthelle::QX::DemiGoddess>();
        };
    }

    // A failed ASSERT here makes GoogleTest skip the test body, so no case goes on to dereference
    // a missing instance or the null weapon pointer.
    void SetUp() override { ASSERT_TRUE(ReachArena()); }

    PlayerHealth& Player() { return *PlayerHealth::Instance(); }
    TowerHealth& Tower() { return *TowerHealth::Instance(); }
    Engine::AudioMiddleware& Audio() { return world.GetSubsystem<Engine::AudioMiddleware>(); }
    std::string PlayerText() { return Player().GetComponentInChildren<Engine::TextMesh>(true)->text; }
    std::string TowerText() { return Tower().HealthDisplay->text; }
    // Entry i tells whether the object for tower state i is active, so a test can check that one
    // state is shown and the others are hidden.
    std::vector<bool> ShownStates() {
        std::vector<bool> out;
        for (const auto& state : Tower().TowerStates) out.push_back(state->ActiveSelf());
        return out;
    }
    const Common::Game::VelmoraScore& Result() const { return Manager()->GetScore<Common::Game::VelmoraScore>(); }

    // Not owned by the fixture: it points at the component on the sword object and stays null
    // until the adjust hook has run.
    Engine::BoxCollider* weapon = nullptr;
};

TEST_F(ArenaHealth, TheFatalBlowLeavesItsRemainderShownRaisesDeathOnceAndLosesTheMatch) {
    std::vector<int> updates;
    int deaths = 0;
    auto health = PlayerHealth::QXHealthUpdated.In(world).Subscribe(
        Engine::Delegate<int>::Make(this, "health", [&](int h) { updates.push_back(h); }));
    auto died = PlayerHealth::PlayerDied.In(world).Subscribe(Engine::Delegate<>::Make(this, "died", [&] { ++deaths; }));
    EXPECT_EQ(PlayerText(), "100");

    Player().TakeDamage(90);
    EXPECT_TRUE(weapon->Enabled());
    // The first hit leaves 100 - 90 = 10, so this one ends at 10 - 25 = -15. Health is not clamped
    // at zero, and both the text and the update event carry the negative value.
    Player().TakeDamage(25);
    EXPECT_EQ(Player().CurrentHealth, -15);
    EXPECT_EQ(PlayerText(), "-15");
    EXPECT_TRUE(Player().Dead);
    EXPECT_FALSE(weapon->Enabled());
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(Manager()->MatchEnded());
    EXPECT_FALSE(Result().Win);
    // A dead player takes no more hits.
    Player().TakeDamage(5);
    // Two entries for three hits: the blow after death raises no update, and the death count below
    // stays at one.
    EXPECT_EQ(updates, (std::vector<int>{10, -15}));
    EXPECT_EQ(deaths, 1);
}

TEST_F(ArenaHealth, TheGoddessFormHalvesEachHitRoundingHalvesToEven) {
    struct Case {
        int hit;
        int cost;
    };
    // Half of 5 is 2.5 and goes down to 2, while half of 15 is 7.5 and goes up to 8; a hit of 1
    // costs nothing, since 0.5 goes to 0. Plain rounding up would fail the rows for 5 and 1. The
    // costs add up to 21, so the player stays alive through the whole table.
    const Case cases[] = {{5, 2}, {15, 8}, {7, 4}, {10, 5}, {1, 0}, {3, 2}};
    QX().SetCurrentForm(PlayerForm::goddess);
    for (const Case& c : cases) {
        const int before = Player().CurrentHealth;
        Player().TakeDamage(c.hit);
        EXPECT_EQ(before - Player().CurrentHealth, c.cost) << c.hit;
    }
    // The tower follows the player's form too. The same hit of 5 costs it the full 5 in human form
    // and then 2 in goddess form, which makes the 7 checked at the end.
    QX().SetCurrentForm(PlayerForm::human);
    const int before = Tower().CurrentHealth();
    Tower().TakeDamage(5);
    EXPECT_EQ(before - Tower().CurrentHealth(), 5);
    QX().SetCurrentForm(PlayerForm::goddess);
    Tower().TakeDamage(5);
    EXPECT_EQ(before - Tower().CurrentHealth(), 7);
}

TEST_F(ArenaHealth, AHitFlashesTheDamageTintWhichFadesOnTheMatchClock) {
    Engine::Image& image = *Player().DamageImage;
    EXPECT_EQ(image.color, Engine::Color::Clear());
    Player().TakeDamage(5);
    world.Step();
    // The first frame after the hit shows the full tint, before any fading, so an exact comparison
    // works here. The later checks use upper bounds, which also accept a fade that only approaches
    // clear.
    EXPECT_EQ(image.color, (Engine::Color{1.0f, 0.0f, 0.0f, 0.25f}));
    ASSERT_TRUE(RunLevelSeconds(2.0));
    EXPECT_LT(image.color.a, 0.001f);
    EXPECT_LT(image.color.r, 0.01f);
}

TEST_F(ArenaHealth, TheTowerShowsItsDamageStatesAndSpeaksOnlyTheLowestOneReached) {
    struct Case {
        int from;
        int hit;
        int state;
        int vo50;
        int vo25;
    };
    // With 1000 as full health the limits are 750, 500 and 250, and each limit belongs to the
    // lower state. The rows with a hit of 0 land on a limit exactly and still count as a hit, with
    // its damage sound.
    const Case cases[] = {
        {760, 20, 1, 0, 0},   // 740: 75 %, no voice-over
        {740, 250, 2, 1, 0},  // 490: 50 %
        {1000, 800, 3, 0, 1}, // 200: straight to 25 %, its voice-over only
        {500, 1, 2, 1, 0},    // 499 from intact
        {750, 0, 1, 0, 0},    // exactly 75 %
        {500, 0, 2, 1, 0},    // exactly 50 %
        {250, 0, 3, 0, 1},    // exactly 25 %
    };
    for (const Case& c : cases) {
        // Back to the intact state before the health is set, so that the state and voice-over come
        // from this row's hit and not from the row before. The record is cleared last, which keeps
        // the preparation out of the sound counts.
        Tower().UpdateTowerState(0);
        Tower().SetCurrentHealth(c.from);
        Audio().ClearRecord();
        Tower().TakeDamage(c.hit);
        EXPECT_EQ(Tower().CurrentState(), c.state) << c.from << " - " << c.hit;
        std::vector<bool> shown(5, false);
        shown[static_cast<std::size_t>(c.state)] = true;
        EXPECT_EQ(ShownStates(), shown);
        EXPECT_EQ(Audio().PlayedCount("QX_VO_Tower50"), c.vo50);
        EXPECT_EQ(Audio().PlayedCount("QX_VO_Tower25"), c.vo25);
        EXPECT_EQ(Audio().PlayedCount("QX_Tower_Damaged"), 1);
        EXPECT_EQ(TowerText(), std::to_string(c.from - c.hit));
    }
    // A state reached stays: further hits in it say nothing again.
    Tower().UpdateTowerState(0);
    Tower().SetCurrentHealth(600);
    // 600 - 110 = 490 enters state 2 and speaks. The record is then cleared, and the hits down to
    // 480 and 470 must stay silent.
    Tower().TakeDamage(110);
    ASSERT_EQ(Tower().CurrentState(), 2);
    Audio().ClearRecord();
    Tower().TakeDamage(10);
    Tower().TakeDamage(10);
    EXPECT_EQ(Tower().CurrentState(), 2);
    EXPECT_EQ(Audio().PlayedCount("QX_VO_Tower50"), 0);
}

TEST_F(ArenaHealth, TheDestroyedTowerEndsTheMatchAfterItsOutro) {
    int towerDeaths = 0;
    auto died = TowerHealth::TowerDied.In(world).Subscribe(Engine::Delegate<>::Make(this, "tower", [&] { ++towerDeaths; }));
    Tower().TakeDamage(600);
    Tower().TakeDamage(600);
    // 1000 - 600 - 600 = -200. The number goes below zero as the player's does, but the display
    // changes to a fixed text instead of showing the remainder.
    EXPECT_EQ(Tower().CurrentHealth(), -200);
    EXPECT_TRUE(Tower().TowerDestroyed());
    EXPECT_EQ(Tower().CurrentState(), TowerHealth::DestroyedState);
    EXPECT_EQ(ShownStates(), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(TowerText(), "Crystal Dead");
    EXPECT_EQ(Audio().PlayedCount("QX_Tower_Explosion"), 1);
    const Engine::GameObject& tower = Tower().GetGameObject();
    EXPECT_EQ(Audio().PlayingCount("QX_Tower_Explosion", tower), 1);
    // No time has passed since the two hits, so both damage sounds are still playing; the fatal
    // hit plays its own as well as the explosion.
    EXPECT_EQ(Audio().PlayingCount("QX_Tower_Damaged", tower), 2);
    EXPECT_EQ(towerDeaths, 1);
    EXPECT_FALSE(weapon->Enabled());
    Tower().TakeDamage(10);
    EXPECT_EQ(Tower().CurrentHealth(), -200);

    // The match is still open at 4.4 seconds and over at 4.6, which brackets the length of the
    // outro. The weapon was already off from the moment the tower fell.
    ASSERT_TRUE(RunLevelSeconds(4.4));
    EXPECT_FALSE(Manager()->MatchEnded());
    // The tower's one-shots have a length, so their voices are over by now.
    EXPECT_EQ(Audio().PlayingCount("QX_Tower_Explosion", tower), 0);
    EXPECT_EQ(Audio().PlayingCount("QX_Tower_Damaged", tower), 0);
    ASSERT_TRUE(RunLevelSeconds(0.2));
    EXPECT_TRUE(Manager()->MatchEnded());
    EXPECT_FALSE(Result().Win);
}

TEST_F(ArenaHealth, ThePlayerCountsAsCloseToTheTowerWithinThreeMetres) {
    Engine::Transform& rig = world.FindWithTag("Player")->GetTransform();
    // The head tracker places the camera within the rig; the rig is moved so the camera lands where
    // each case wants it.
    const Engine::Vector3 head = world.MainCamera()->GetTransform().LocalPosition();
    // The limit itself counts as close: (2, 2, 1) is sqrt(4 + 4 + 1) = 3 from the origin. In the
    // last row x and y alone give only about 2.2, so it is the z distance that makes it far.
    const struct {
        Engine::Vector3 at;
        bool close;
    } cases[] = {{{0.0f, 0.0f, 2.9f}, true}, {{0.0f, 0.0f, 3.1f}, false}, {{2.0f, 2.0f, 1.0f}, true}, {{1.5f, 1.6f, -22.5f}, false}};
    for (const auto& c : cases) {
        rig.SetPosition(c.at - head);
        world.Step();
        EXPECT_EQ(Tower().PlayerCloseToTower(), c.close) << c.at.x << " " << c.at.y << " " << c.at.z;
    }
}

}  // namespace
