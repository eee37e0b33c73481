// The level script's small parts, switched on in the running level as its script switches them:
// timers on the episode's timeline (and off it), switches that act once and go off again, the preset
// mover, the turn toward a target, and the hide-and-show slots the animations call by name.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/AnimEventPlayer.h"
#include "episodes/halvek/ChangeMaterial.h"
#include "episodes/halvek/ClearTrailRenderer.h"
#include "episodes/halvek/EnableRandomObject.h"
#include "episodes/halvek/ObjectMoverRandom.h"
#include "episodes/halvek/PickedRotateTowardsTarget.h"
#include "episodes/halvek/PlayAnimator4.h"
#include "episodes/halvek/PoolEvents.h"
#include "episodes/halvek/TimerWait.h"
#include "episodes/halvek/enableComponent.h"
#include "episodes/halvek/enableOnDisable.h"
#include "episodes/halvek/sequenceEvents.h"
#include "episodes/halvek/temp_TimeSlower.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"
#include "tests/episodes/halvek/support/TurretWorld.h"

namespace {

using namespace HalvekTest;
using Engine::GameObject;

// Puts small script components into the running turret level and checks what they do to other
// objects. Most tests make an inactive holder, add one component, fill in its public fields and
// then switch the holder on, since activation is what starts the work. Some effects are complete
// when SetActive returns, others need frames, so a check placed before or after a step is part of
// what is tested. ReachTurret has to succeed first in each test, because the helpers use the
// loaded level. Waits are counted in level time, except where the game is paused and only frames
// go on.
class SceneScript : public TurretWorld {
protected:
    // A fresh object of the level, inactive until the test switches it on.
    GameObject& Make(const char* name, bool active = false) {
        // The object is switched off before it is handed out, so components added to it do not
        // start yet. A test can set their fields in peace, and the later SetActive(true) starts
        // them with complete settings.
        GameObject& object = level.gameplay->GetScene().CreateGameObject(name);
        object.SetActive(active);
        return object;
    }
    Halvek::TimerWait& Timer(GameObject& object) { return object.AddComponent<Halvek::TimerWait>(); }
    // One line of a timer's schedule: after `duration` seconds plus the timer's offset, the target
    // is switched on or off as `show` says. The timer takes a list of objects for each entry; the
    // tests need just one.
    static Halvek::TimerWait::instanceList Entry(float duration, bool show, GameObject& target, bool mute = false) {
        Halvek::TimerWait::instanceList entry;
        entry.duration = duration;
        entry.show = show;
        entry.mute = mute;
        entry.usedObject = {Engine::Ref<GameObject>(&target)};
        return entry;
    }
    // Runs until `done` or for `seconds` of the level's timeline, whichever first; the level time then.
    double RunUntilLevel(const std::function<bool()>& done, double seconds) {
        const double until = LevelTime() + seconds;
        // The frame limit ends the wait even if the level clock stands still: 6 seconds give 6 *
        // 60 + 120 = 480 frames. The result does not say whether `done` came true, so callers
        // compare the time returned with the one they expect; a timer that never fires shows up as
        // a time that is too late.
        world.RunUntil([&] { return done() || LevelTime() >= until; }, static_cast<int>(seconds * 60.0) + 120);
        return LevelTime();
    }
};

TEST_F(SceneScript, ATimerShowsAndHidesAfterEachDelayPlusItsOffsetAndRepeats) {
    ASSERT_TRUE(ReachTurret());
    GameObject& a = Make("A");
    GameObject& b = Make("B", true);
    GameObject& holder = Make("Timer");
    auto& timer = Timer(holder);
    timer.offset = 2.0f;
    timer.restart = true;
    // With the offset of 2, A is due at 1 + 2 = 3 seconds and B at 3 + 2 = 5. The offset is added
    // to each entry's own delay; the entries do not wait for one another.
    timer.InstanceList = {Entry(1.0f, true, a), Entry(3.0f, false, b)};
    holder.SetActive(true);
    const double start = LevelTime();
    const double shown = RunUntilLevel([&] { return a.ActiveSelf(); }, 6.0) - start;
    EXPECT_NEAR(shown, 3.0, 0.05);
    EXPECT_TRUE(b.ActiveSelf());
    const double hidden = RunUntilLevel([&] { return !b.ActiveSelf(); }, 6.0) - start;
    EXPECT_NEAR(hidden, 5.0, 0.05);
    // The longest entry with its offset, 3 + 2, is the moment the schedule closes.
    EXPECT_FLOAT_EQ(timer.highestTime, 5.0f);
    // The schedule runs again at once: the same delays from the moment it closed.
    a.SetActive(false);
    b.SetActive(true);
    const double again = RunUntilLevel([&] { return a.ActiveSelf(); }, 6.0) - start;
    // The second pass starts at 5, so A is due at 5 + 3 = 8 seconds. The tolerance is wider
    // because the frame rounding of two passes can add up.
    EXPECT_NEAR(again, 8.0, 0.1);
    EXPECT_TRUE(holder.ActiveSelf());
}

TEST_F(SceneScript, AMutedEntryNeitherRunsNorCountsAndAllMutedNeverCloses) {
    ASSERT_TRUE(ReachTurret());
    GameObject& a = Make("A");
    GameObject& muted = Make("Muted");
    GameObject& once = Make("Once");
    auto& timer = Timer(once);
    timer.disableOnFinish = true;
    // The muted entry is the longer one on purpose: if it counted, the holder would stay on until
    // 4 seconds and not go off after 1.
    timer.InstanceList = {Entry(1.0f, true, a), Entry(4.0f, true, muted, true)};
    GameObject& silent = Make("Silent");
    auto& never = Timer(silent);
    never.disableOnFinish = true;
    // This timer has only a muted entry and so nothing that could finish it. It aims at the same
    // object as the muted entry above, so one check later covers both timers.
    never.InstanceList = {Entry(0.5f, true, muted, true)};
    once.SetActive(true);
    silent.SetActive(true);
    ASSERT_TRUE(RunLevelSeconds(1.2));
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_FALSE(once.ActiveSelf()) << "the one-second entry was the longest that counts";
    EXPECT_FLOAT_EQ(timer.highestTime, 1.0f);
    // 5.2 seconds in all, past both muted delays of 0.5 and 4 seconds, so a muted entry that ran
    // after all would have shown its object by now.
    ASSERT_TRUE(RunLevelSeconds(4.0));
    EXPECT_FALSE(muted.ActiveSelf());
    EXPECT_TRUE(silent.ActiveSelf());
    EXPECT_FALSE(never.readyToClose);
}

TEST_F(SceneScript, OnlyATimerThatIgnoresTheTimelineRunsOnWhileTheGameIsPaused) {
    ASSERT_TRUE(ReachTurret());
    GameObject& engineShown = Make("Engine Shown");
    GameObject& levelShown = Make("Level Shown");
    GameObject& onEngine = Make("On Engine");
    auto& engineTimer = Timer(onEngine);
    // The only setting that differs from the level timer below; both wait 2 seconds and are
    // switched on in the same frame.
    engineTimer.ignoreTimeline = true;
    engineTimer.InstanceList = {Entry(2.0f, true, engineShown)};
    GameObject& onLevel = Make("On Level");
    Timer(onLevel).InstanceList = {Entry(2.0f, true, levelShown)};
    // A timer that another timer switches on, during the frame's routines, waits on the timeline too.
    GameObject& chainedShown = Make("Chained Shown");
    GameObject& chained = Make("Chained");
    Timer(chained).InstanceList = {Entry(2.0f, true, chainedShown)};
    GameObject& starter = Make("Starter");
    // A delay of 0 makes the starter switch the chained timer on from inside its own routine, not
    // from the test, which is the case where picking up the timeline could go differently.
    Timer(starter).InstanceList = {Entry(0.0f, true, chained)};
    starter.SetActive(true);
    // Enough frames for the starter to act. The chained wait therefore begins before the pause and
    // has to stop in the middle, while the other two begin once the clocks stand still.
    world.RunFrames(3);
    ASSERT_TRUE(chained.ActiveSelf());
    Game().PauseGame(true);
    world.RunFrames(90);  // the game clocks have eased to a stop
    onEngine.SetActive(true);
    onLevel.SetActive(true);
    // Four seconds of frames, twice the delay of 2. The chained timer had at most about 93 frames,
    // 1.55 seconds, before the clocks stopped, so it cannot have finished fairly and must still be
    // waiting.
    world.RunFrames(4 * 60);
    EXPECT_TRUE(engineShown.ActiveSelf());
    EXPECT_FALSE(levelShown.ActiveSelf());
    EXPECT_FALSE(chainedShown.ActiveSelf());
    Game().PauseGame(false);
    // The level timer was held, not cancelled: once the game goes on, its 2 seconds pass and it
    // fires.
    EXPECT_TRUE(world.RunUntil([&] { return levelShown.ActiveSelf(); }, 4 * 60));
}

TEST_F(SceneScript, SequenceEventsShowsItsObjectsInTurnAndWraps) {
    ASSERT_TRUE(ReachTurret());
    GameObject* shown[3] = {&Make("First"), &Make("Second"), &Make("Third")};
    GameObject& holder = Make("Sequence");
    auto& sequence = holder.AddComponent<Halvek::sequenceEvents>();
    for (GameObject* object : shown) sequence.events.emplace_back(object);
    // The place in the list outlives the holder being switched off, so each activation shows the
    // next object; the fourth, past the end of three, starts again at the first.
    const int expected[] = {0, 1, 2, 0};
    for (int turn = 0; turn < 4; ++turn) {
        // Earlier turns leave their object on. Hiding all three first means that only the object
        // of this turn can be found active.
        for (GameObject* object : shown) object->SetActive(false);
        holder.SetActive(true);
        EXPECT_FALSE(holder.ActiveSelf()) << "it switches itself off";
        for (int i = 0; i < 3; ++i) EXPECT_EQ(shown[i]->ActiveSelf(), i == expected[turn]) << "turn " << turn << ", object " << i;
        world.Step();
    }
}

TEST_F(SceneScript, ThePresetMoverCoversAboutSixtyThreePercentInASecond) {
    ASSERT_TRUE(ReachTurret());
    GameObject& mover = Make("Mover");
    // The mover takes its time from the timeline on its own object. Bound to the level clock, it
    // runs at the level's speed and stops when the game is paused, which the end of the test
    // relies on.
    mover.AddComponent<Engine::Timeline>().SetGlobalClockKey(Halvek::Content::HalvekScene::LevelClock);
    GameObject& moved = mover.CreateChild("Moved");
    moved.GetTransform().SetLocalPosition(Engine::Vector3(1.0f, 0.0f, 0.0f));
    auto& component = mover.AddComponent<Halvek::ObjectMoverRandom>();
    component.MoveObject.Reset(&moved);
    // One entry with its default values. They ask for a move of 10 on each axis, which from (1, 0,
    // 0) gives the target (11, 10, 10) checked below.
    component.InstanceList.resize(1);
    mover.SetActive(true);
    ASSERT_TRUE(RunLevelSeconds(1.0));
    const Engine::Vector3 at = moved.GetTransform().LocalPosition();
    // Each frame covers a sixtieth of the distance that is left, so after 60 frames 1 -
    // (59/60)^60, about 0.635, is done and x stands near 7.35. The mover comes close quickly, then
    // ever more slowly; it does not travel at an even speed.
    EXPECT_NEAR((at.x - 1.0f) / 10.0f, 1.0f - std::pow(1.0f - 1.0f / 60.0f, 60.0f), 0.02f);
    EXPECT_FLOAT_EQ(at.y, at.z);
    EXPECT_EQ(component.targetPosition, Engine::Vector3(11.0f, 10.0f, 10.0f));
    Game().PauseGame(true);
    // The clocks ease to a stop and do not halt at once, so the position to compare with is taken
    // only after these frames.
    world.RunFrames(90);
    const Engine::Vector3 paused = moved.GetTransform().LocalPosition();
    world.RunFrames(30);
    EXPECT_EQ(moved.GetTransform().LocalPosition(), paused) << "stops with the timeline";
}

TEST_F(SceneScript, TurningTowardATargetOnTheVerticalAxisKeepsTheForwardLevel) {
    ASSERT_TRUE(ReachTurret());
    GameObject& root = Make("Turner");
    root.AddComponent<Engine::Timeline>().SetGlobalClockKey(Halvek::Content::HalvekScene::LevelClock);
    GameObject& target = Make("Target", true);
    // The target stands 4 above the turner. Turning about the vertical axis has to drop that
    // height and aim along (5, 0, 5), which is 45 degrees from a forward of (0, 0, 1).
    target.GetTransform().SetPosition(Engine::Vector3(5.0f, 4.0f, 5.0f));
    auto& turn = root.AddComponent<Halvek::PickedRotateTowardsTarget>();
    turn.rotater.Reset(&root);
    turn.targetObject.Reset(&target);
    turn.timeToTarget = 1.0f;
    turn.axis = Halvek::PickedRotateTowardsTarget::Axis::y;
    root.SetActive(true);
    ASSERT_TRUE(RunLevelSeconds(0.3));
    const Engine::Vector3 halfway = root.GetTransform().Forward();
    // The turn starts 45 degrees away, so below 44 shows that it has begun and above 1 that it has
    // not jumped straight to the end.
    EXPECT_LT(Engine::Vector::Angle(halfway, Engine::Vector3(1.0f, 0.0f, 1.0f)), 44.0f) << "turning";
    EXPECT_GT(Engine::Vector::Angle(halfway, Engine::Vector3(1.0f, 0.0f, 1.0f)), 1.0f) << "not there yet";
    // 1.3 seconds in all, past the timeToTarget of 1, so the turn must be complete.
    ASSERT_TRUE(RunLevelSeconds(1.0));
    const Engine::Vector3 forward = root.GetTransform().Forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    EXPECT_LT(Engine::Vector::Angle(forward, Engine::Vector3(1.0f, 0.0f, 1.0f)), 0.1f);
    // Stopped, it no longer follows.
    turn.StopTargeting();
    // Seen from the origin this lies 90 degrees from the current forward, so a turner that still
    // followed would leave the old direction clearly within 30 frames.
    target.GetTransform().SetPosition(Engine::Vector3(-5.0f, 0.0f, 5.0f));
    world.RunFrames(30);
    EXPECT_LT(Engine::Vector::Angle(root.GetTransform().Forward(), Engine::Vector3(1.0f, 0.0f, 1.0f)), 0.1f);
}

TEST_F(SceneScript, SwitchesActOnceAndGoOff) {
    ASSERT_TRUE(ReachTurret());
    // A new material on a mesh.
    GameObject& mesh = Make("Mesh", true);
    auto& renderer = mesh.AddComponent<Engine::MeshRenderer>();
    GameObject& change = Make("Change");
    auto& material = change.AddComponent<Halvek::ChangeMaterial>();
    material.objects = {Engine::Ref<GameObject>(&mesh)};
    material.newMaterial = std::make_shared<Engine::Material>("Burnt");
    change.SetActive(true);
    // No frame has run since the activation: the material is changed and the holder is off again
    // by the time SetActive returns. The two switches below are checked the same way.
    EXPECT_EQ(renderer.SharedMaterial(), material.newMaterial);
    EXPECT_FALSE(change.ActiveSelf());
    // Components on and off.
    GameObject& toggles = Make("Toggles");
    auto& enable = toggles.AddComponent<Halvek::enableComponent>();
    auto& off = Make("Off", true).AddComponent<Engine::MeshRenderer>();
    off.SetEnabled(false);
    auto& on = Make("On", true).AddComponent<Engine::MeshRenderer>();
    enable.enableComponents = {Engine::Ref<Engine::Component>(&off)};
    enable.disableComponents = {Engine::Ref<Engine::Component>(&on)};
    toggles.SetActive(true);
    EXPECT_TRUE(off.Enabled());
    EXPECT_FALSE(on.Enabled());
    EXPECT_FALSE(toggles.ActiveSelf());
    // One of two at random, then off; kept on without disableAfter.
    GameObject& first = Make("Pick 1");
    GameObject& second = Make("Pick 2");
    GameObject& random = Make("Random");
    auto& pick = random.AddComponent<Halvek::EnableRandomObject>();
    pick.objects = {Engine::Ref<GameObject>(&first), Engine::Ref<GameObject>(&second)};
    pick.disableAfter = true;
    random.SetActive(true);
    // Two flags that differ mean that exactly one object was chosen, whichever it was, so the test
    // does not depend on the draw.
    EXPECT_NE(first.ActiveSelf(), second.ActiveSelf());
    EXPECT_FALSE(random.ActiveSelf());
    pick.disableAfter = false;
    random.SetActive(true);
    EXPECT_TRUE(random.ActiveSelf());
}

TEST_F(SceneScript, SwitchingOffHidesShowsDisablesEnablesAndClearsTheTrail) {
    ASSERT_TRUE(ReachTurret());
    GameObject& watcher = Make("Watcher", true);
    auto& swap = watcher.AddComponent<Halvek::enableOnDisable>();
    GameObject& hidden = Make("Hidden", true);
    GameObject& shown = Make("Shown");
    auto& stopped = Make("Stopped", true).AddComponent<Engine::MeshRenderer>();
    auto& started = Make("Started", true).AddComponent<Engine::MeshRenderer>();
    started.SetEnabled(false);
    // The empty reference stands before the real one, so the component has to step over it and go
    // on; stopping there would leave the object visible. The list of behaviours to show has its
    // empty one at the end.
    swap.objectsHide = {Engine::Ref<GameObject>(), Engine::Ref<GameObject>(&hidden)};
    swap.objectsShow = {Engine::Ref<GameObject>(&shown)};
    swap.behavioursHide = {Engine::Ref<Engine::Component>(&stopped)};
    swap.behavioursShow = {Engine::Ref<Engine::Component>(&started), Engine::Ref<Engine::Component>()};
    auto& trail = watcher.AddComponent<Engine::TrailRenderer>();
    watcher.AddComponent<Halvek::ClearTrailRenderer>().trailRenderer.Reset(&trail);
    world.Step();
    EXPECT_TRUE(shown.ActiveSelf() == false && trail.ClearCount() == 0);
    // This component and the trail clearer act when they are switched off, so the step before it
    // must leave everything as it was, and the results are there without another frame.
    watcher.SetActive(false);
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_FALSE(stopped.Enabled());
    EXPECT_TRUE(started.Enabled());
    EXPECT_EQ(trail.ClearCount(), 1);
}

TEST_F(SceneScript, SelfDeSpawnReturnsAPooledObjectAndDestroysAnUnpooledCopy) {
    ASSERT_TRUE(ReachTurret());
    // A pooled effect of the level's own.
    GameObject* effect = Hub().DeathObjectPool->Spawn(Engine::Vector3(0.0f), Engine::Quat::Identity());
    ASSERT_NE(effect, nullptr);
    auto& events = effect->AddComponent<Halvek::PoolEvents>();
    events.poolMember.Reset(effect->GetComponent<QuorvexVR::Application::Pools::PoolMember>());
    // Counted after the spawn, so the effect itself is included and its return must lower the
    // number by one.
    const std::size_t out = Hub().DeathObjectPool->SpawnedCount();
    effect->SendMessage("SelfDeSpawn");
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(Hub().DeathObjectPool->SpawnedCount(), out - 1);
    // A copy without a pool: gone at the end of the frame instead of left about with a dead link.
    GameObject& copy = Make("Copy", true);
    copy.AddComponent<Halvek::PoolEvents>();
    // The handle gives null once its object is destroyed. After the step the reference `copy` must
    // not be used any more, so the check goes through the handle.
    const Engine::Handle<GameObject> handle(&copy);
    copy.SendMessage("SelfDeSpawn");
    world.Step();
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(SceneScript, TheTimeSlowerHoldsTheLevelClockWhileOn) {
    ASSERT_TRUE(ReachTurret());
    GameObject& slower = Make("Slower");
    auto& component = slower.AddComponent<Halvek::temp_TimeSlower>();
    component.gameManager.Reset(&Game());
    // A scale for the level clock, not a time: 0.25 lets the level run at a quarter of its speed.
    component.levelTime = 0.25f;
    slower.SetActive(true);
    world.Step();
    ASSERT_NE(component.clock.Get(), nullptr);
    EXPECT_FLOAT_EQ(component.clock->LocalTimeScale(), 0.25f);
    // Another script setting the clock back has no lasting effect while the component is on, as
    // the next frame writes 0.25 again.
    component.clock->SetLocalTimeScale(1.0f);
    world.Step();
    EXPECT_FLOAT_EQ(component.clock->LocalTimeScale(), 0.25f) << "held every frame";
    slower.SetActive(false);
    EXPECT_FLOAT_EQ(component.clock->LocalTimeScale(), 0.25f) << "kept after";
}

TEST_F(SceneScript, AnimationEventsByNameHideThenShowTheirSlot) {
    ASSERT_TRUE(ReachTurret());
    GameObject& holder = Make("Events", true);
    auto& events = holder.AddComponent<Halvek::AnimEventPlayer>();
    GameObject& both = Make("Both", true);
    GameObject& other = Make("Other");
    // Slots count from 0 and the message names from 1, so animEventDo20 plays slots[19]. One
    // object is on both lists: hiding comes first, so it ends up visible; the other order would
    // leave it hidden.
    events.slots[19].objectsHide = {Engine::Ref<GameObject>(&both)};
    events.slots[19].objectsShow = {Engine::Ref<GameObject>(&both), Engine::Ref<GameObject>(&other)};
    holder.SendMessage("animEventDo20");
    EXPECT_TRUE(both.ActiveSelf()) << "hidden, then shown";
    EXPECT_TRUE(other.ActiveSelf());
    other.SetActive(false);
    holder.SendMessage("animEventDo21", Engine::SendMessageOptions::DontRequireReceiver);
    // Neither the next number nor a zero before the right one may reach slot 19, whose second
    // object was switched off to show it. These sends allow for a name that nobody answers.
    holder.SendMessage("animEventDo020", Engine::SendMessageOptions::DontRequireReceiver);
    EXPECT_FALSE(other.ActiveSelf());
}

TEST_F(SceneScript, TheTriggerSwitchHoldsItsTriggerForItsThresholdUnlessSpammed) {
    ASSERT_TRUE(ReachTurret());
    auto controller = std::make_shared<Engine::AnimatorController>("Rig");
    controller->AddTrigger("open");
    // The one state has no transition that could use up the trigger, so it stays set until
    // something resets it, and the checks below see only what the switch does.
    controller->AddState("Idle");
    GameObject& rig = Make("Rig", true);
    auto& animator = rig.AddComponent<Engine::Animator>(controller);
    struct Case {
        bool spam;
        double closesAfter;
    };
    // Without spam the trigger is held for half a second, the component's default as no threshold
    // is set here, and then reset. With spam the holder goes off at once, one frame at most, and
    // leaves the trigger set.
    for (const Case c : {Case{false, 0.5}, Case{true, 0.0}}) {
        GameObject& holder = Make("Switch");
        auto& trigger = holder.AddComponent<Halvek::PlayAnimator4>();
        trigger.animObject = {Engine::Ref<GameObject>(&rig)};
        trigger.triggera = "open";
        trigger.spam = c.spam;
        const double start = LevelTime();
        holder.SetActive(true);
        world.Step();
        if (!c.spam) {
            EXPECT_TRUE(animator.GetBool("open"));
        }
        const double closed = RunUntilLevel([&] { return !holder.ActiveSelf(); }, 2.0) - start;
        EXPECT_NEAR(closed, c.closesAfter, 0.05) << "spam " << c.spam;
        EXPECT_EQ(animator.GetBool("open"), c.spam) << "reset after the threshold, left set when spammed";
        // The rig is shared by both cases, so a trigger left set by one must not be carried into
        // another.
        animator.ResetTrigger("open");
    }
}

}  // namespace
