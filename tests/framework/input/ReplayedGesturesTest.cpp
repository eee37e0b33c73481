// A recorded scripted session replays into the same control events, frame for frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/input/InputReplay.h"
#include "framework/input/Providers/TouchpadInput.h"
#include "tests/framework/input/support/InputFixture.h"
#include "tests/engine/support/TempPath.h"

namespace InputTest {
namespace {

// One world with the application object and its input manager, logging what the game would hear.
class Session {
public:
    explicit Session(std::unique_ptr<Engine::InputSource> source, const std::filesystem::path& record = {}) : world(Frames64()) {
        Engine::GameObject& root = world.CreateGameObject("ApplicationManager");
        // The object stays inactive until its input manager is set, so its activation below
        // already finds the manager in place.
        root.SetActive(false);
        app = &root.AddComponent<ApplicationManager>();
        manager = app->SetManager(std::make_unique<In::InputManager>());
        root.SetActive(true);
        auto& input = world.GetSubsystem<Engine::InputSystem>();
        input.SetSource(std::move(source));
        // Recording starts after the source is set and before the first frame runs, so the file
        // covers the session from its start. The replaying session passes no path and records
        // nothing.
        if (!record.empty()) {
            EXPECT_TRUE(input.StartRecording(record));
        }
        auto& pad = *manager->GetInput<Controls::TouchpadA>();
        pad.TouchSwiped += In::TouchSwipeDelegate::Make(this, "swipe", [this](In::InputType&, In::TouchSwipeArgs& a) {
            Note(fmt::format("swipe {0} {1:.4f}", static_cast<int>(a.SwipeDirection), a.DeltaTime));
        });
        pad.TouchTap += In::TouchTapDelegate::Make(this, "tap", [this](In::InputType&, In::TouchTapArgs& a) { Note(fmt::format("tap {0:.4f}", a.DeltaTime)); });
        pad.PressStarted += In::PressDelegate::Make(this, "press", [this](In::InputType&, In::PressArgs& a) {
            Note(fmt::format("press ({0:.3f}, {1:.3f})", a.Position.x, a.Position.y));
        });
        manager->GetInput<Controls::MenuButtonA>()->Pressed +=
            In::Providers::ButtonInput::PressedChangedDelegate::Make(this, "app", [this](bool p) { Note(p ? "app down" : "app up"); });
        manager->GetInput<Controls::RightHandTransform>()->Updated +=
            In::Providers::InputTransform::ChangedDelegate::Make(this, "hand", [this](In::Providers::TransformValues& v) {
                const auto& p = v.Position.Current();
                const auto& w = v.AngularVelocity.Current();
                // Printed without a precision, so each float keeps the shortest text that reads
                // back to the same value: the logs match only if the hand values are identical,
                // while swipe and tap times are compared to four decimals.
                Note(fmt::format("hand ({0}, {1}, {2}) turning ({3}, {4}, {5})", p.x, p.y, p.z, w.x, w.y, w.z));
            });
    }
    void Run(int frames) {
        world.RunFrames(frames);
        // The recording session is still alive when the test loads its file, so recording is ended
        // here and not left to destruction.
        world.GetSubsystem<Engine::InputSystem>().StopRecording();
    }
    Trace log;

private:
    // The frame number leads each line, so an event that replays one frame late makes the logs
    // differ even when its values are the same.
    void Note(const std::string& what) { log.push_back(fmt::format("{0}: {1}", world.GetTime().frameCount, what)); }
    Engine::World world;
    ApplicationManager* app = nullptr;
    In::InputManager* manager = nullptr;
};

TEST(ReplayedGestures, ARecordedSessionReplaysIntoTheSameEvents) {
    const auto path = EngineTest::UniqueTempPath("framework-replay.txt");
    std::string error;
    auto script = Engine::InputScript::Parse(
        "connect\naim 0.5 0.5 1 0.3\nswipe 0.2 0.5 0.9 0.4 0.2\nclick 0.1\naim -1 -0.2 1 0.5\napp 0.2\nswipe 0.5 0.9 0.5 0.1 0.3\n", error);
    ASSERT_TRUE(script) << error;
    Session recorded(std::move(script), path);
    recorded.Run(150);

    auto replay = Engine::InputReplay::Load(path, error);
    ASSERT_TRUE(replay) << error;
    Session replayed(std::move(replay));
    replayed.Run(150);

    EXPECT_EQ(recorded.log, replayed.log);
    auto count = [&](const std::string& part) {
        int n = 0;
        for (const auto& line : recorded.log)
            if (line.find(part) != std::string::npos) ++n;
        return n;
    };
    // Two empty logs would also be equal, so these counts prove that the script raised events at
    // all. They read the recorded log alone, since the equality above covers the replay.
    EXPECT_EQ(count("swipe"), 2);
    EXPECT_EQ(count("app down"), 1);
    // The script holds two swipes and one click, so a swipe must not count as a press.
    EXPECT_EQ(count("press ("), 1);
    EXPECT_GT(count("hand ("), 100);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace InputTest
