// Application pause, focus and quit, told to every live component.
#include "engine/core/World.h"

namespace Engine {

// Stores each new state before telling the components, so a hook that reads it finds the value it
// was passed. ForEachLive picks the components and SafeCall makes each call.
void World::SetApplicationPause(bool paused) {
    application.paused = paused;
    ForEachLive("OnAppPause", [&](Component& c) { SafeCall(c, "OnAppPause", [&] { c.OnAppPause(paused); }); });
}

void World::SetApplicationFocus(bool focused) {
    application.focused = focused;
    ForEachLive("OnAppFocus", [&](Component& c) { SafeCall(c, "OnAppFocus", [&] { c.OnAppFocus(focused); }); });
}

void World::Quit() {
    // An OnAppQuit hook that calls Quit again returns here, neither counted nor announced twice.
    if (application.quitRequested) return;
    application.quitRequested = true;
    ++application.quitCount;
    ForEachLive("OnAppQuit", [&](Component& c) { SafeCall(c, "OnAppQuit", [&] { c.OnAppQuit(); }); });
}

}  // namespace Engine
