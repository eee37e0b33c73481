// The hub's link opener: at once, or armed to open when the application next loses focus; one link
// per focus loss however often it was armed; disarmed by coming back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Browser.h"
#include "tests/engine/support/RecordingBrowser.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/GameManager.h"
#include "framework/input/InputManager.h"
#include "hub/ui/OpenURL.h"

namespace {

using Varnhold::UI::OpenURL;

// Gives each test its own world, with an application manager, a game manager and a link opener
// wired to it. What the opener does is read back from the recording browser, the event list and
// the error log.
class LinkOpener : public ::testing::Test {
protected:
    LinkOpener() {
        Engine::Log::Clear();
        // The browser is reached through a shared instance, so each test installs a fresh recorder
        // and starts with no opened links.
        Engine::Browser::Instance().SetPlatform(browser);
        Engine::GameObject& root = world.CreateGameObject("ApplicationManager");
        // Kept inactive until the input manager is set, so that the application manager does not
        // become active without it.
        root.SetActive(false);
        auto& app = root.AddComponent<QuorvexVR::Application::ApplicationManager>();
        app.SetManager(std::make_unique<QuorvexVR::Application::Input::InputManager>());
        root.SetActive(true);
        Engine::GameObject& hub = world.CreateGameObject("Varnhold Manager");
        manager = &hub.AddComponent<QuorvexVR::Application::Game::GameManager>();
        opener = &hub.AddComponent<OpenURL>();
        opener->gameManager.Reset(manager);
        opener->AppFocused.AddListener([this] { events.push_back("focused"); });
        opener->AppUnfocused.AddListener([this] { events.push_back("unfocused"); });
        world.Step();
        // Drops whatever set-up and the first frame logged; the tests below compare the error
        // lines as an exact list.
        Engine::Log::Clear();
    }

    // Declared before the world, so it is destroyed after it.
    std::shared_ptr<EngineTest::RecordingBrowser> browser = std::make_shared<EngineTest::RecordingBrowser>();
    Engine::World world;
    QuorvexVR::Application::Game::GameManager* manager = nullptr;
    OpenURL* opener = nullptr;
    std::vector<std::string> events;
};

TEST_F(LinkOpener, ArmedTwiceItOpensTheLastLinkOnceWhenFocusIsLostAndComingBackDisarmsIt) {
    opener->ActivateURLHook("https://velmora.example/first");
    opener->ActivateURLHook("https://velmora.example/news");
    // Arming opens nothing by itself; the second call has only replaced the first link.
    EXPECT_TRUE(browser->opened.empty());
    world.SetApplicationFocus(false);
    EXPECT_EQ(browser->opened, std::vector<std::string>{"https://velmora.example/news"});
    world.SetApplicationFocus(true);
    EXPECT_FALSE(opener->Armed());
    // A second loss and return while disarmed: the count stays at one link, and four focus changes
    // leave just two events.
    world.SetApplicationFocus(false);
    world.SetApplicationFocus(true);
    EXPECT_EQ(browser->opened.size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"unfocused", "focused"}));
}

TEST_F(LinkOpener, OpensAtOnceAndLeavesAnEmptyLinkAlone) {
    opener->openURL("");
    opener->openURL("https://velmora.example/");
    EXPECT_EQ(browser->opened, std::vector<std::string>{"https://velmora.example/"});
}

// Covers both routes, the direct call and the armed one. The error list is in call order, and
// neither link reaches the recorder.
TEST_F(LinkOpener, ARefusedLinkIsNeverOpenedAndTheLogSaysWhy) {
    opener->openURL("javascript:alert(1)");
    opener->ActivateURLHook("file:///etc/passwd");
    world.SetApplicationFocus(false);
    EXPECT_TRUE(browser->opened.empty());
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error),
              (std::vector<std::string>{
                  "Browser: refused to open \"javascript:alert(1)\": only http and https links are opened.",
                  "Browser: refused to open \"file:///etc/passwd\": only http and https links are opened."}));
}

TEST_F(LinkOpener, WithoutAGameManagerOrALinkItLogsAndOpensNothing) {
    // Leaves no stored link to open, as the hook is also given an empty one.
    opener->activeURL.clear();
    opener->ActivateURLHook("");
    world.SetApplicationFocus(false);
    world.SetApplicationFocus(true);
    // From here arming fails with its own error, so the next focus loss adds neither an event nor
    // a third error.
    opener->gameManager.Reset();
    opener->ActivateURLHook("https://velmora.example/");
    world.SetApplicationFocus(false);
    EXPECT_TRUE(browser->opened.empty());
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error),
              (std::vector<std::string>{"OpenURL : OnFocus : URL is null or empty : Failed URL Invoke",
                                        "OpenURL : ActivateURLHook : Missing Game Manager : Failed URL Invoke"}));
    // The failed open raised no "unfocused", yet coming back still raised "focused": 1 event from
    // three focus changes.
    EXPECT_EQ(events, std::vector<std::string>{"focused"});
}

}  // namespace
