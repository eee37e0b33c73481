// The application object: start-up, the seven events, the frame clock and the active-level record.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SteadyStopwatch.h"
#include "engine/platform/ThreadTimer.h"
#include "framework/app/SceneExtensions.h"
#include "framework/save/PreferencesManager.h"
#include "tests/framework/app/FrameworkFixture.h"

namespace FrameworkTest {
namespace {

class ApplicationManagerTest : public FrameworkFixture {};

TEST_F(ApplicationManagerTest, StartUpPublishesTheApplicationAndCreatesTheRuntimeManagers) {
    Build();
    // The static accessor must hand out the very object the fixture's scene builder made, so the
    // pointers are compared and not just tested for null.
    EXPECT_EQ(App::Game::GameManager::ApplicationManager(), app);
    EXPECT_NE(app->AchievementManager(), nullptr);
    EXPECT_NE(app->PreferencesManager(), nullptr);
    EXPECT_NE(app->DownloadManager(), nullptr);
    EXPECT_EQ(app->ActiveLevel(), &Record());
    // The fixture puts the clock controller on the child object "Clocks", so the expected value is
    // looked up among the children and not on the root alone.
    EXPECT_EQ(app->TimeManager()->Controller(), app->GetGameObject().GetComponentInChildren<App::Time::ClockController>(true));
    EXPECT_EQ(app->GetGameObject().GetComponent<App::ApplicationManager>()->ExecutionOrder(), -1000);
    // The records load at start-up: the first run stores both at once.
    EXPECT_TRUE(world.GetPreferences().HasKey(App::Preferences::Preference::KeyFor("finalscores")));
    EXPECT_TRUE(world.GetPreferences().HasKey(App::Preferences::Preference::KeyFor("suitdata")));
}

TEST_F(ApplicationManagerTest, OnStartRunsTheLevelRecordBeforeTheFirstLoad) {
    Build();
    world.Step();
    // The download manager asked for "Loading" during OnStart, after the record hooked the loader.
    EXPECT_TRUE(app->DownloadManager()->IsDownloadComplete);
    // One frame is too short for the stepping menu, which needs two ticks for its first report, so
    // the status must still read busy here.
    EXPECT_TRUE(app->UIManager()->LoadingStatus()->IsLoadingOrShowing());
    ASSERT_TRUE(RunUntilBegun("Level0"));
    // Both sides would also be equal if both were null, which is why the next check is needed.
    EXPECT_EQ(Manager(), Record().CurrentGameManager());
    EXPECT_NE(Manager(), nullptr);
}

// A raise calls just the subscribers that were there when it began. "late" joins during the first
// raise, so the first trace has two entries and the second has three.
TEST_F(ApplicationManagerTest, EventsCallSubscribersInOrderAndLateSubscribersNextRaise) {
    Build();
    Trace calls;
    struct Subscriber {
        Trace* calls;
        std::string name;
        App::ApplicationManager* app;
        bool added = false;
        void Update() {
            calls->push_back(name);
            // The flag keeps the second raise from adding another "late", so a single one is ever
            // subscribed.
            if (!added && name == "first") {
                added = true;
                app->OnUpdate += Engine::Delegate<>::Make(this, "late", [this] { calls->push_back("late"); });
            }
        }
    };
    Subscriber first{&calls, "first", app}, second{&calls, "second", app};
    app->OnUpdate += Engine::Delegate<>::Bind<&Subscriber::Update>(&first);
    app->OnUpdate += Engine::Delegate<>::Bind<&Subscriber::Update>(&second);
    world.Step();
    EXPECT_EQ(calls, (Trace{"first", "second"}));
    calls.clear();
    world.Step();
    EXPECT_EQ(calls, (Trace{"first", "second", "late"}));
    // Removes the bound Update and the "late" closure together, as both were made with this object
    // as their target. The subscribers are locals while the application belongs to the fixture, so
    // they must be unhooked before the test returns.
    app->OnUpdate.RemoveAllOf(&first);
    app->OnUpdate.RemoveAllOf(&second);
}

TEST_F(ApplicationManagerTest, EngineHooksBecomeTheApplicationEvents) {
    Build();
    world.Step();
    Trace calls;
    // The address of the trace serves as the owner of all three closures, which lets RemoveAllOf
    // find them again at the end.
    app->ApplicationPause += Engine::Delegate<bool>::Make(&calls, "pause", [&](bool p) { calls.push_back(p ? "pause" : "resume"); });
    app->OnFocus += Engine::Delegate<bool>::Make(&calls, "focus", [&](bool f) { calls.push_back(f ? "focus" : "blur"); });
    app->DoOnApplicationQuit += Engine::Delegate<>::Make(&calls, "quit", [&] { calls.push_back("quit"); });
    world.SetApplicationPause(true);
    world.SetApplicationPause(false);
    world.SetApplicationFocus(false);
    world.SetApplicationFocus(true);
    world.Quit();
    // The trace is read after one more frame, so the test holds whether the quit event comes at
    // the call or during that frame. A second raise would show up as an extra "quit".
    world.Step();
    EXPECT_EQ(calls, (Trace{"pause", "resume", "blur", "focus", "quit"}));
    app->ApplicationPause.RemoveAllOf(&calls);
    app->OnFocus.RemoveAllOf(&calls);
    app->DoOnApplicationQuit.RemoveAllOf(&calls);
}

TEST_F(ApplicationManagerTest, ResumingReCentresTheHeadBeforeTheEventIsRaised) {
    Build();
    world.Step();
    Engine::HeadTracker& head = world.GetSubsystem<Engine::InputSystem>().Head();
    // No count can be -1, so the last check also fails if the resume event is never raised.
    int seenOnResume = -1;
    // Reading the count inside the handler is what tests the order: were the event raised first,
    // the handler would see `before` and not `before + 1`.
    app->ApplicationPause += Engine::Delegate<bool>::Make(this, "pause", [&](bool paused) {
        if (!paused) seenOnResume = head.RecenterCount();
    });
    const int before = head.RecenterCount();
    world.SetApplicationPause(true);
    EXPECT_EQ(head.RecenterCount(), before);
    world.SetApplicationPause(false);
    EXPECT_EQ(head.RecenterCount(), before + 1);
    EXPECT_EQ(seenOnResume, before + 1);
    app->ApplicationPause.RemoveAllOf(this);
}

// Time passes in two stages: Advance moves the stopwatch, and Fire lets the manager take over the
// reading. Leaving out either one leaves the manager's time where it was.
TEST_F(ApplicationManagerTest, FrameClockSamplesTheTimerOncePerFrame) {
    Build();
    App::Time::TimeManager& time = *app->TimeManager();
    EXPECT_TRUE(stopwatch->Started());
    EXPECT_EQ(timer->Interval(), std::chrono::milliseconds(1));
    world.Step();
    EXPECT_EQ(time.MilliSecondsThisFrame(), 0);
    // No tick between two frames: the frame start stays and the last frame lasted 0 ms.
    world.Step();
    EXPECT_EQ(time.LastFrameLength(), 0);
    stopwatch->Advance(16);
    EXPECT_EQ(time.CurrentTime(), 0) << "only the timer copies the stopwatch";
    timer->Fire();
    EXPECT_EQ(time.MilliSecondsThisFrame(), 16);
    // The new frame starts at 16, so the one before it lasted 16 - 0 = 16 ms and the current one
    // has used 0 ms.
    world.Step();
    EXPECT_EQ(time.FrameStartedTime(), 16);
    EXPECT_EQ(time.LastFrameLength(), 16);
    EXPECT_EQ(time.MilliSecondsThisFrame(), 0);
}

// A worker-thread timer that tells the test, after the manager is gone, whether it was stopped and
// whether its handler ran after that.
class WatchedTimer final : public Engine::IRepeatingTimer {
public:
    // Shared with the test so that it outlives the timer, which is destroyed with its manager. The
    // fields are atomic because the worker thread writes them while the test thread reads.
    struct Report {
        std::atomic<bool> stopped{false};
        std::atomic<int> ticksAfterStop{0};
        std::atomic<int> ticks{0};
    };
    explicit WatchedTimer(std::shared_ptr<Report> report) : report(std::move(report)) {}
    void Start(std::chrono::milliseconds interval, std::function<void()> handler) override {
        // The real handler is wrapped so that each tick is counted before it is passed on. The
        // closure uses `this`, so it may run only while this timer exists.
        inner.Start(interval, [this, handler = std::move(handler)] {
            if (report->stopped) ++report->ticksAfterStop;
            ++report->ticks;
            handler();
        });
    }
    void Stop() override {
        inner.Stop();
        // Set only once the inner Stop has returned. Set any earlier, a last tick that was running
        // while the timer stopped would be counted as late.
        report->stopped = true;
    }
    bool IsRunning() const override { return inner.IsRunning(); }

private:
    std::shared_ptr<Report> report;
    // Declared after `report` and therefore destroyed before it.
    Engine::ThreadTimer inner;
};

// Uses a plain TEST with a world of its own in an inner block, so that the world is destroyed in
// mid-test and the report can be read afterwards.
TEST(TimeManagerThreadTest, WorkerTimerIsJoinedWhenTheApplicationIsTornDown) {
    Engine::Log::Clear();
    auto report = std::make_shared<WatchedTimer::Report>();
    {
        Engine::World world;
        world.GetRegistry().Register("ApplicationManager", [&](Engine::Scene& scene) {
            Engine::GameObject& root = scene.CreateGameObject("ApplicationManager");
            auto& application = root.AddComponent<App::ApplicationManager>();
            root.AddComponent<TestActiveLevel>();
            // A real stopwatch and a real thread replace the manual pair, since stopping a worker
            // is the point here.
            application.SetManager(std::make_unique<App::Time::TimeManager>(std::make_unique<Engine::SteadyStopwatch>(),
                                                                            std::make_unique<WatchedTimer>(report)));
            application.SetManager(std::make_unique<App::Game::GameDataLoader>());
        });
        world.GetSceneManager().LoadScene("ApplicationManager");
        const auto started = std::chrono::steady_clock::now();
        // No frame is stepped, so the ticks come from the worker alone. The wait ends at three
        // ticks or after five seconds; on a slow machine the check below then fails and the test
        // does not hang.
        while (report->ticks < 3 && std::chrono::steady_clock::now() - started < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_GE(report->ticks, 3);
        EXPECT_FALSE(report->stopped);
    }
    EXPECT_TRUE(report->stopped);
    EXPECT_EQ(report->ticksAfterStop, 0);
}

TEST_F(ApplicationManagerTest, TypedLookUpsOfTheRecordAndControllerRefuseOtherTypes) {
    Build();
    // Both types derive from the right base but are not what the objects really are. The record is
    // a TestActiveLevel, a sibling of OtherRecord, so asking for the common base works and asking
    // for the sibling throws.
    struct OtherRecord : App::Game::ActiveLevel<TestGame> {};
    struct OtherController : App::Time::ClockController {};
    EXPECT_NO_THROW(app->GetActiveLevel<App::Game::ActiveLevel<TestGame>>());
    EXPECT_THROW(app->GetActiveLevel<OtherRecord>(), std::bad_cast);
    EXPECT_NO_THROW(app->TimeManager()->GetClockController<App::Time::ClockController>());
    EXPECT_THROW(app->TimeManager()->GetClockController<OtherController>(), std::bad_cast);
}

TEST_F(ApplicationManagerTest, ActiveLevelGameAndIndexAlwaysAgree) {
    Build();
    TestActiveLevel& record = Record();
    // Each value is set in one form and read in the other: Zephran is 4 in the enumeration, and
    // index 6 is Kestamir.
    record.SetGame(TestGame::Zephran);
    EXPECT_EQ(record.GameIndex(), 4);
    record.SetGameIndex(6);
    EXPECT_EQ(record.Game(), TestGame::Kestamir);
    EXPECT_EQ(record.EnumType(), std::type_index(typeid(TestGame)));
}

TEST_F(ApplicationManagerTest, ChangingTheCurrentGameManagerClearsThePauseFlagOnlyOnChange) {
    Build();
    // A level must have begun so that `current` is not null; otherwise setting null at the end
    // would be no change and the flag would stay up.
    ASSERT_TRUE(RunUntilBegun("Level0"));
    App::Time::ClockController& clocks = *app->TimeManager()->Controller();
    App::Game::GameManager* current = Record().CurrentGameManager();
    clocks.SetGamePaused(true);
    // Setting the same manager again is no change, so the pause survives it.
    Record().SetCurrentGameManager(current);
    EXPECT_TRUE(clocks.GamePaused());
    Record().SetCurrentGameManager(nullptr);
    EXPECT_FALSE(clocks.GamePaused());
}

TEST_F(ApplicationManagerTest, ClockControllerOutsideTheApplicationObjectIsReported) {
    Build();
    world.CreateGameObject("Stray").AddComponent<App::Time::ClockController>();
    world.Step();
    // The count of exactly one also shows that the fixture's own controller, which sits below the
    // application object, is not reported.
    EXPECT_EQ(Engine::Log::Count("Expected ApplicationManager to be parent."), 1u);
}

TEST_F(ApplicationManagerTest, RootLookUpsFindOnlyWhatTheRootsCarry) {
    Build();
    Engine::Scene& scene = *Loaded("ApplicationManager");
    EXPECT_EQ(QuorvexVR::SceneExtensions::GetRootComponent<App::ApplicationManager>(scene), app);
    // The controller sits on a child, so the look-up limited to roots finds nothing while the one
    // that includes children finds it.
    EXPECT_EQ(QuorvexVR::SceneExtensions::GetRootComponent<App::Time::ClockController>(scene), nullptr);
    EXPECT_NE(QuorvexVR::SceneExtensions::GetRootComponentInChildren<App::Time::ClockController>(scene), nullptr);
    // Bare managers are built only in the level scenes, so neither the roots nor the children here
    // carry one.
    EXPECT_EQ(QuorvexVR::SceneExtensions::GetRootComponentInChildren<BareGameManager>(scene), nullptr);
}

}  // namespace
}  // namespace FrameworkTest
