// The system browser takes only http and https links to a DNS name or an IP address, with a port at
// most and no user information, and hands the link to the desktop's opener as one argument with no
// shell in between.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "tests/engine/support/RecordingBrowser.h"
#include "engine/platform/DesktopLinkOpener.h"

namespace {

TEST(Browser, RefusesEveryLinkButHttpAndHttpsToAHostAndPortAndSaysWhy) {
    const std::string overlong = "https://velmora.example/" + std::string(Engine::Browser::MaxLinkLength, 'a');
    struct Row {
        std::string url;
        std::string line;  // empty: opened
    };
    const Row rows[] = {
        {"https://velmora.example/news", ""},
        {"HTTP://velmora.example:8080/a?b=c#d", ""},
        {"https://play-velmora.example:65535", ""},
        {"http://192.0.2.10/scores", ""},
        {"https://[2001:db8::1]:8443/?q=1", ""},
        {"http://user@velmora.example/", "Browser: refused to open \"http://user@velmora.example/\": the link holds user information."},
        {"http://good.example@evil.example/",
         "Browser: refused to open \"http://good.example@evil.example/\": the link holds user information."},
        {"http://user:pass@host/", "Browser: refused to open \"http://user:pass@host/\": the link holds user information."},
        {"http://@evil.example/", "Browser: refused to open \"http://@evil.example/\": the link holds user information."},
        {"https://velmora.example:65536/", "Browser: refused to open \"https://velmora.example:65536/\": the port is not a number from 1 to 65535."},
        {"https://velmora.example:0/", "Browser: refused to open \"https://velmora.example:0/\": the port is not a number from 1 to 65535."},
        {"https://velmora.example:/", "Browser: refused to open \"https://velmora.example:/\": the port is not a number from 1 to 65535."},
        {"https://velmora.example:+80/", "Browser: refused to open \"https://velmora.example:+80/\": the port is not a number from 1 to 65535."},
        {"https://-oProxyCommand=id/",
         "Browser: refused to open \"https://-oProxyCommand=id/\": the host is neither a DNS name nor an IP address."},
        {"https://0x7f.1/", "Browser: refused to open \"https://0x7f.1/\": the host is neither a DNS name nor an IP address."},
        {"https://127.1/", "Browser: refused to open \"https://127.1/\": the host is neither a DNS name nor an IP address."},
        {"https://010.0.0.1/", "Browser: refused to open \"https://010.0.0.1/\": the host is neither a DNS name nor an IP address."},
        {"https://velmora.example%2f/", "Browser: refused to open \"https://velmora.example%2f/\": the host is neither a DNS name nor an IP address."},
        {"https://[fe80::1%25eth0]/", "Browser: refused to open \"https://[fe80::1%25eth0]/\": the host is neither a DNS name nor an IP address."},
        {"https://[::1/", "Browser: refused to open \"https://[::1/\": the host is neither a DNS name nor an IP address."},
        {"https://:443/", "Browser: refused to open \"https://:443/\": the link names no host."},
        {"javascript:alert(1)", "Browser: refused to open \"javascript:alert(1)\": only http and https links are opened."},
        {"file:///etc/passwd", "Browser: refused to open \"file:///etc/passwd\": only http and https links are opened."},
        {"/etc/passwd", "Browser: refused to open \"/etc/passwd\": only http and https links are opened."},
        {"velmora.example", "Browser: refused to open \"velmora.example\": only http and https links are opened."},
        {"https:velmora.example", "Browser: refused to open \"https:velmora.example\": the link names no host."},
        {"https:///path", "Browser: refused to open \"https:///path\": the link names no host."},
        {"https://velmora.example/a b",
         "Browser: refused to open \"https://velmora.example/a b\": the link holds spaces, control characters or "
         "characters outside ASCII."},
        {"https://velmora.example/\n--new-window",
         "Browser: refused to open \"https://velmora.example/\\x0a--new-window\": the link holds spaces, control "
         "characters or characters outside ASCII."},
        {overlong, "Browser: refused to open \"" + overlong.substr(0, 80) + "... (" + std::to_string(overlong.size()) +
                       " characters)\": the link is longer than 2048 characters."},
    };
    auto recording = std::make_shared<EngineTest::RecordingBrowser>();
    Engine::Browser browser(recording);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url.substr(0, 40));
        Engine::Log::Clear();
        const bool opened = browser.OpenURL(row.url);
        EXPECT_EQ(opened, row.line.empty());
        if (row.line.empty()) {
            ASSERT_FALSE(recording->opened.empty());
            EXPECT_EQ(recording->opened.back(), row.url);
            EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
        } else {
            EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error), std::vector<std::string>{row.line});
        }
    }
    EXPECT_EQ(recording->opened.size(), 5u);
    EXPECT_EQ(browser.RequestCount(), 5u);
}

TEST(Browser, HeadlessItRecordsTheLinkAndSaysSoInTheLog) {
    Engine::Log::Clear();
    Engine::Browser browser;
    EXPECT_TRUE(browser.OpenURL("https://velmora.example/"));
    EXPECT_EQ(browser.Requests(), std::vector<std::string>{"https://velmora.example/"});
    EXPECT_TRUE(Engine::Log::Contains("Browser: open \"https://velmora.example/\" (headless: recorded, no browser started)."));
}

// A stand-in opener that writes each argument it was given on a line of its own. A link full of
// shell syntax arrives as one argument, unchanged, and runs nothing.
TEST(DesktopLinkOpener, HandsTheLinkOverAsOneArgumentWithoutAShell) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("velmora-opener-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path script = dir / "opener";
    const std::filesystem::path out = dir / "arguments";
    const std::filesystem::path touched = dir / "touched";
    {
        std::ofstream file(script);
        file << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << out.string() << ".tmp\nmv "
             << out.string() << ".tmp " << out.string() << "\n";
    }
    ::chmod(script.c_str(), 0700);
    const std::string link = "https://velmora.example/?q=$(touch " + touched.string() + ");touch%20" + touched.string();

    Engine::DesktopLinkOpener opener(script.string());
    ASSERT_TRUE(opener.Open(link));
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream written(out);
    std::stringstream text;
    text << written.rdbuf();
    EXPECT_EQ(text.str(), link + "\n");
    EXPECT_FALSE(std::filesystem::exists(touched));
    std::filesystem::remove_all(dir);
}

TEST(DesktopLinkOpener, AProgramThatCannotStartIsReported) {
    Engine::Log::Clear();
    Engine::DesktopLinkOpener opener("/nonexistent/velmora-opener");
    EXPECT_FALSE(opener.Open("https://velmora.example/"));
    const std::vector<std::string> errors = Engine::Log::Lines(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Browser: could not start /nonexistent/velmora-opener: ", 0), 0u) << errors[0];
}

}  // namespace
