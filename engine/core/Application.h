#pragma once
// What the game knows of the running application: platform, editor flag, names, pause, focus, quit.
#include <string>

namespace Engine {

enum class RuntimePlatform { LinuxPlayer, Android, Editor };

struct ApplicationState {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool isEditor = false;
    // A build for the game's developers (their aids on): never the build players get.
    bool developmentBuild = false;
    std::string companyName = "DefaultCompany";
    std::string productName = "Velmora";
    std::string systemLanguage = "English";
    std::string deviceLocale = "en-US";
    bool paused = false;
    bool focused = true;
    bool quitRequested = false;
    int quitCount = 0;
    // The headset family the simulated device reports, by name, and how often its own quit
    // interface was asked for.
    std::string headset = "GoogleDaydream";
    int quitInterfaceRequests = 0;
};

class Application {
public:
    static RuntimePlatform Platform();
    static bool IsEditor();
    // The editor or a development build: where developers' aids (keys that skip ahead) may act.
    static bool IsDevelopmentBuild();
    static bool IsAndroid();
    static const std::string& CompanyName();
    static const std::string& ProductName();
    static bool IsPaused();
    static bool IsFocused();
    // Ends the run after the current frame.
    static void Quit();
    static bool QuitRequested();
};

}  // namespace Engine
