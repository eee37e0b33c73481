// The goddess form and its area attack through the arena scene on the single-controller layout: the
// form begins by itself after the kills that earn it, hides the hands, lasts its time and gives them
// back, and scoring counts each form; the attack, fired by a stroke toward the top of the pad,
// strikes the enemies in its cones; the fists punch what a fast sweep of the controller meets, their
// glow sliding across them while they are out.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "episodes/orthelle/fx/DemiGoddess_WeaponMaterialController.h"
#include "episodes/orthelle/prototype/QXMobileHandsController.h"
#include "episodes/orthelle/qx/Boosh.h"
#include "episodes/orthelle/qx/DemiGoddess.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/ScoreManager.h"
#include "episodes/orthelle/qx/TowerHealth.h"
#include "tests/episodes/orthelle/support/PlayerArena.h"

namespace OrthelleTest {
namespace {

using Orthelle::PlayerForm;
using Orthelle::QX::Boosh;
using Orthelle::QX::DemiGoddess;
using Glow = Orthelle::FX::DemiGoddess_WeaponMaterialController;

class GoddessFormTest : public PlayerArena {
protected:
    DemiGoddess& Form() const { return *DemiGoddess::Instance(); }
    Boosh& Blast() const { return *Boosh::Instance(); }
    // Kills enough (as the meter counts them) for the form to be ready.
    void EarnTheForm() {
        for (int i = 0; i < QX().killsNeededForDemiGoddess; ++i) QX().FillDemiGoddessMeter();
    }
    // Earns the form and waits until it is complete.
    bool BecomeGoddess() {
        EarnTheForm();
        return world.RunUntil([&] { return QX().CurrentForm() == PlayerForm::goddess && !Form().IsTransforming(); }, 60 * 4);
    }
};

TEST_F(GoddessFormTest, SingleControllerFormBeginsByItselfHidesTheHandsAndGivesThemBack) {
    ASSERT_TRUE(ReachArena());
    int begun = 0, complete = 0, ended = 0;
    auto b = Count(DemiGoddess::BeginTransformation.In(world), begun);
    auto c = Count(DemiGoddess::TransformComplete.In(world), complete);
    auto e = Count(DemiGoddess::DemiGoddessEnded.In(world), ended);
    // The shield the right hand does not show stays hidden after the form as well.
    Engine::GameObject& leftRig = Rig().Find("QXMobileHands/Left Hand Rig")->GetGameObject();
    Engine::GameObject& rightShield = Rig().Find("QXMobileHands/Right Hand Rig/Right Hand/Right Shield")->GetGameObject();
    Engine::GameObject& fists = Rig().Find("QXMobileHands/Right Hand Rig/Right Hand/Mobile Fists")->GetGameObject();
    ASSERT_TRUE(leftRig.ActiveSelf());
    ASSERT_FALSE(rightShield.ActiveSelf());

    const double readyAt = LevelTime();
    EarnTheForm();
    ASSERT_TRUE(world.RunUntil([&] { return begun == 1; }, 60));
    EXPECT_NEAR(LevelTime() - readyAt, 0.5, 0.05);
    EXPECT_EQ(Engine::AudioMiddleware::Get().PlayedCount("QX_Theme"), 1);
    ASSERT_TRUE(world.RunUntil([&] { return complete == 1; }, 200));
    EXPECT_NEAR(LevelTime() - readyAt, 2.0, 0.05);
    EXPECT_EQ(QX().CurrentForm(), PlayerForm::goddess);
    EXPECT_EQ(Orthelle::QX::ScoreManager::Instance()->NumDemiGoddessTransformations, 1);
    EXPECT_FALSE(leftRig.ActiveSelf());
    EXPECT_TRUE(fists.ActiveSelf());
    EXPECT_TRUE(Blast().BooshIcon->ActiveSelf());

    const double completeAt = LevelTime();
    ASSERT_TRUE(world.RunUntil([&] { return ended == 1; }, 60 * 21));
    EXPECT_NEAR(LevelTime() - completeAt, 20.0, 0.05);
    EXPECT_EQ(QX().CurrentForm(), PlayerForm::human);
    EXPECT_TRUE(leftRig.ActiveSelf());
    EXPECT_FALSE(rightShield.ActiveSelf());
    EXPECT_FALSE(fists.ActiveSelf());
    EXPECT_FALSE(Blast().BooshIcon->ActiveSelf());
    EXPECT_EQ(QX().CurrentHumanKillCount(), 0);
    RunSeconds(0.4);
    EXPECT_EQ(Engine::AudioMiddleware::Get().PlayedCount("QX_VO_LeavingDG"), 0);
    RunSeconds(0.2);
    EXPECT_EQ(Engine::AudioMiddleware::Get().PlayedCount("QX_VO_LeavingDG"), 1);
}

// The glow slides from one side of each fist to the other in the form's first second (the scene's
// speed 1, from -1 to 1) and stays there; the next form starts it over.
TEST_F(GoddessFormTest, TheFistsGlowSlidesAcrossThemOnceTheyAreOutAndStartsOverWithTheNextForm) {
    ASSERT_TRUE(ReachArena());
    const char* const fists[] = {"QXMobileHands/Right Hand Rig/Right Hand/Mobile Fists/Fist L",
                                 "QXMobileHands/Right Hand Rig/Right Hand/Mobile Fists/Fist R"};
    const auto offset = [&](const char* fist) {
        return Find<Engine::MeshRenderer>(fist).GetMaterial()->GetTextureOffset(Glow::EmissionMapProperty);
    };
    for (int form = 1; form <= 2; ++form) {
        SCOPED_TRACE(form);
        ASSERT_TRUE(BecomeGoddess());
        const double outAt = LevelTime();
        RunSeconds(0.25);
        for (const char* fist : fists) {
            const float out = static_cast<float>(LevelTime() - outAt);
            EXPECT_NEAR(Find<Glow>(fist).InitializationTime(), out, 0.021f) << fist;
            EXPECT_NEAR(offset(fist).x, -1.0f + 2.0f * Find<Glow>(fist).InitializationTime(), 1e-5f) << fist;
            EXPECT_LT(offset(fist).x, -0.4f) << fist;
            EXPECT_EQ(offset(fist).y, 0.0f) << fist;
        }
        RunSeconds(1.0);
        for (const char* fist : fists) EXPECT_EQ(offset(fist).x, 1.0f) << fist;
        ASSERT_TRUE(world.RunUntil([&] { return QX().CurrentForm() == PlayerForm::human; }, 60 * 21));
        for (const char* fist : fists) EXPECT_EQ(Find<Glow>(fist).InitializationTime(), 0.0f) << fist;
        RunSeconds(1.0);
    }
    // Each fist glows on a copy of its own.
    EXPECT_NE(Find<Engine::MeshRenderer>(fists[0]).GetMaterial(), Find<Engine::MeshRenderer>(fists[1]).GetMaterial());
    EXPECT_EQ(Find<Engine::MeshRenderer>(fists[0]).GetMaterial()->Name(), "Goddess Fists (Instance)");
    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
}

// A goddess weapon with no timeline above it says so when it comes out, and its glow stays put.
TEST_F(GoddessFormTest, AGoddessWeaponWithoutATimelineSaysSoAndItsGlowStaysPut) {
    Engine::MeshRenderer* renderer = nullptr;
    adjust = [&](Arena&) {
        Engine::GameObject& loose = levelScene->CreateGameObject("Loose Weapon");
        renderer = &loose.AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Engine::Material>("Loose Glow"));
        loose.AddComponent<Glow>();
    };
    ASSERT_TRUE(ReachArena());
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error), std::vector<std::string>{"Missing timeline"});
    RunSeconds(0.5);
    EXPECT_EQ(renderer->GetMaterial()->GetTextureOffset(Glow::EmissionMapProperty), Engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(renderer->GetGameObject().GetComponent<Glow>()->InitializationTime(), 0.0f);
}

// Kills in the two seconds before the earned form is complete leave the meter full: it neither runs
// past the kills it needs nor announces the form again.
TEST_F(GoddessFormTest, KillsWhileTheFormComesLeaveTheMeterFull) {
    ASSERT_TRUE(ReachArena());
    int ready = 0;
    auto r = Count(Orthelle::QX::QXManager::TransformationReady.In(world), ready);
    std::vector<int> shown;
    auto meter = Orthelle::QX::QXManager::GoddessMeterUpdated.In(world).Subscribe(
        Engine::Delegate<int>::Make(this, "meter", [&](int kills) { shown.push_back(kills); }));
    EarnTheForm();
    ASSERT_EQ(QX().CurrentForm(), PlayerForm::human);
    QX().FillDemiGoddessMeter();
    QX().FillDemiGoddessMeter();
    EXPECT_EQ(QX().CurrentHumanKillCount(), QX().killsNeededForDemiGoddess);
    EXPECT_EQ(shown.back(), QX().killsNeededForDemiGoddess);
    EXPECT_EQ(static_cast<int>(shown.size()), QX().killsNeededForDemiGoddess);
    EXPECT_EQ(ready, 1);
}

TEST_F(GoddessFormTest, MoreHandObjectsThanFourAreAllHiddenAndRestored) {
    ASSERT_TRUE(ReachArena());
    std::vector<Engine::GameObject*> extra;
    for (int i = 0; i < 4; ++i) {
        extra.push_back(&level.player->CreateChild("Extra Hand " + std::to_string(i)));
        Form().MobileHands.emplace_back(extra.back());
    }
    ASSERT_GT(Form().MobileHands.size(), 4u);
    ASSERT_TRUE(BecomeGoddess());
    for (auto* hand : extra) EXPECT_FALSE(hand->ActiveSelf()) << hand->Name();
    ASSERT_TRUE(world.RunUntil([&] { return QX().CurrentForm() == PlayerForm::human; }, 60 * 21));
    for (auto* hand : extra) EXPECT_TRUE(hand->ActiveSelf()) << hand->Name();
}

TEST_F(GoddessFormTest, StrokeTowardTheTopFiresTheBlastAfterItsWindUpAtTheEnemiesInItsCones) {
    ASSERT_TRUE(ReachArena());
    Look({0.0f, 0.0f, 1.0f});
    world.RunFrames(2);
    ASSERT_TRUE(BecomeGoddess());
    const Engine::Vector3 eye = Head().Position();
    auto at = [&](float metres, float degrees) {
        const float r = degrees * Engine::Mathf::Deg2Rad;
        return Engine::Vector3(eye.x + metres * std::sin(r), 0.0f, eye.z + metres * std::cos(r));
    };
    struct Row {
        float metres, degrees;
        bool struck;
    };
    // Distances and angles are measured from the camera; the enemies stand on the floor below it.
    const Row rows[] = {{2.0f, 75.0f, true}, {10.0f, 80.0f, false}, {10.0f, 25.0f, true}, {10.0f, 180.0f, false}};
    std::vector<Orthelle::QX::EnemyHealth*> healths;
    for (const Row& row : rows) healths.push_back(SpawnEnemy(at(row.metres, row.degrees)).GetComponent<Orthelle::QX::EnemyHealth>());
    world.Step();
    const int blasts = Score().NumBooshPerformed;
    auto& fistsAnim = *Orthelle::Prototype::QXMobileHandsController::Instance()->FistsAnim;

    StrokeUp();
    EXPECT_EQ(fistsAnim.GetCurrentAnimatorStateInfo().name, "FistsBoosh");
    EXPECT_FALSE(Blast().IsBooshing());
    ASSERT_TRUE(world.RunUntil([&] { return Blast().BooshIsOnCd(); }, 60));
    EXPECT_EQ(Score().NumBooshPerformed, blasts + 1);
    EXPECT_EQ(Engine::AudioMiddleware::Get().PlayedCount("QX_Bracelet_Boosh"), 1);
    for (std::size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(healths[i]->Dying(), rows[i].struck) << i;
    EXPECT_FALSE(Blast().BooshIcon->ActiveSelf());
    EXPECT_FALSE(Blast().Walls->ActiveSelf());

    // A stroke while it cools down does nothing.
    StrokeUp();
    RunSeconds(0.7);
    EXPECT_EQ(Score().NumBooshPerformed, blasts + 1);
    RunSeconds(2.5);
    EXPECT_TRUE(Blast().Walls->ActiveSelf());
    EXPECT_FALSE(Blast().BooshIcon->ActiveSelf());
    RunSeconds(2.0);
    EXPECT_FALSE(Blast().BooshIsOnCd());
    EXPECT_TRUE(Blast().BooshIcon->ActiveSelf());
}

TEST_F(GoddessFormTest, TheBlastsHapticsPlayForEitherHandWhileTheFormHidesTheHands) {
    for (auto hand : {Engine::ControllerHandedness::Right, Engine::ControllerHandedness::Left}) {
        SCOPED_TRACE(static_cast<int>(hand));
        Connect(hand);
        ASSERT_TRUE(ReachArena());
        Look({0.0f, 0.0f, 1.0f});
        ASSERT_TRUE(BecomeGoddess());
        SpawnEnemy(Rig().Position() + Engine::Vector3(0.0f, 0.0f, 4.0f));
        world.Step();
        StrokeUp();
        ASSERT_TRUE(world.RunUntil([&] { return Blast().BooshIsOnCd(); }, 60));
        EXPECT_FALSE(Logged("Routine couldn't be started"));
        app->LoadGame(0, 0);
        ASSERT_TRUE(world.RunUntil([&] { return Engine::Log::Contains("Level begun: Varnhold") && !Orthelle::QX::QXManager::Instance(); }, 2000));
        Engine::Log::Clear();
    }
}

TEST_F(GoddessFormTest, ASecondStrokeDuringTheWindUpRestartsItsDelay) {
    ASSERT_TRUE(ReachArena());
    ASSERT_TRUE(BecomeGoddess());
    SpawnEnemy(Head().Position() + Engine::Vector3(0.0f, -1.6f, 6.0f));
    const int blasts = Score().NumBooshPerformed;
    StrokeUp();
    RunSeconds(0.3);
    StrokeUp();
    const double second = LevelTime();
    ASSERT_TRUE(world.RunUntil([&] { return Score().NumBooshPerformed == blasts + 1; }, 90));
    EXPECT_NEAR(LevelTime() - second, Orthelle::Prototype::QXMobileHandsController::BooshWindUp + 0.05, 0.06);
}

TEST_F(GoddessFormTest, NoBlastInHumanForm) {
    ASSERT_TRUE(ReachArena());
    SpawnEnemy(Head().Position() + Engine::Vector3(0.0f, -1.6f, 6.0f));
    Blast().DoBoosh(nullptr, nullptr);
    RunSeconds(0.2);
    EXPECT_EQ(Score().NumBooshPerformed, 0);
}

TEST_F(GoddessFormTest, WhileTheFormLastsThePlayerAndTheTowerTakeTheFormsShareOfEachHitLess) {
    // A reduction other than the default, set on the form in the scene, is the one the healths apply.
    adjust = [](Arena& a) { a.player->GetComponentInChildren<DemiGoddess>(true)->DamageReduction = 0.25f; };
    ASSERT_TRUE(ReachArena());
    auto& player = *Orthelle::QX::PlayerHealth::Instance();
    auto& tower = *Orthelle::QX::TowerHealth::Instance();
    const struct {
        int hit, humanCost, goddessCost;
    } hits[] = {{15, 15, 11}, {10, 10, 8}, {2, 2, 2}};  // 11.25, 7.5 and 1.5 round half to even
    for (const auto& h : hits) {
        const int before = player.CurrentHealth;
        player.TakeDamage(h.hit);
        EXPECT_EQ(before - player.CurrentHealth, h.humanCost) << h.hit;
    }
    ASSERT_TRUE(BecomeGoddess());
    for (const auto& h : hits) {
        const int before = player.CurrentHealth;
        player.TakeDamage(h.hit);
        EXPECT_EQ(before - player.CurrentHealth, h.goddessCost) << h.hit;
        const int towerBefore = tower.CurrentHealth();
        tower.TakeDamage(h.hit);
        EXPECT_EQ(towerBefore - tower.CurrentHealth(), h.goddessCost) << h.hit;
    }
}

TEST_F(GoddessFormTest, InTheFormAFastSweepOfTheControllerPunchesAnEnemyInFrontWithEitherHand) {
    struct Row {
        Engine::ControllerHandedness hand;
        const char* controllerHand;
        const char* headHandRig;
        float mirror;
        const char* slowingPunch;
        const char* sword;
    };
    const Row rows[] = {
        {Engine::ControllerHandedness::Right, "QXMobileHands/Right Hand Rig/Right Hand", "QXMobileHands/Left Hand Rig", 1.0f, "PunchLeft", "Right Sword"},
        {Engine::ControllerHandedness::Left, "QXMobileHands/Left Hand Rig/Left Hand", "QXMobileHands/Right Hand Rig", -1.0f, "PunchRight", "Left Sword"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.controllerHand);
        Connect(row.hand);
        ASSERT_TRUE(ReachArena());
        Look({0.0f, 0.0f, 1.0f});
        // The weapons have dissolved and the hand that follows the head is gone: only the fists, on
        // the controller's hand, strike.
        ASSERT_TRUE(BecomeGoddess());
        Engine::Transform* found = Rig().Find((std::string(row.controllerHand) + "/Mobile Fists").c_str());
        ASSERT_NE(found, nullptr);
        Engine::Transform& fists = *found;
        EXPECT_TRUE(fists.GetGameObject().ActiveInHierarchy());
        EXPECT_FALSE(Rig().Find(row.headHandRig)->GetGameObject().ActiveSelf());
        Swing(0.0f, -60.0f * row.mirror, 60.0f);
        world.RunFrames(3);
        Engine::GameObject& enemy = SpawnEnemy(Rig().Position() + Engine::Vector3(0.2f * row.mirror, 0.0f, 1.0f));
        world.RunFrames(3);
        auto& health = *enemy.GetComponent<Orthelle::QX::EnemyHealth>();
        auto& fistsAnim = *Orthelle::Prototype::QXMobileHandsController::Instance()->FistsAnim;
        Swing(-60.0f * row.mirror, 60.0f * row.mirror, 10.0f);
        EXPECT_EQ(health.CurrentHealth, 50 - QX().punchDamage);
        EXPECT_TRUE(health.DyingFromPunch());
        EXPECT_TRUE(enemy.GetComponent<Orthelle::QX::EnemyMove>()->KnockedOver());
        // The sweep away from the body, once it slows, plays the punch of the other fist.
        Swing(60.0f * row.mirror, 62.0f * row.mirror, 1.0f);
        EXPECT_EQ(fistsAnim.GetCurrentAnimatorStateInfo().name, row.slowingPunch);
        // After the form both hands are back, the controller's with its sword.
        ASSERT_TRUE(world.RunUntil([&] { return QX().CurrentForm() == PlayerForm::human; }, 60 * 21));
        RunSeconds(2.0);
        EXPECT_TRUE(Rig().Find(row.headHandRig)->GetGameObject().ActiveSelf());
        EXPECT_TRUE(Rig().Find((std::string(row.controllerHand) + "/" + row.sword).c_str())->GetGameObject().ActiveSelf());
        EXPECT_FALSE(fists.GetGameObject().ActiveSelf());
        app->LoadGame(0, 0);
        ASSERT_TRUE(world.RunUntil([&] { return Engine::Log::Contains("Level begun: Varnhold") && !Orthelle::QX::QXManager::Instance(); }, 2000));
        Engine::Log::Clear();
    }
}

}  // namespace
}  // namespace OrthelleTest
