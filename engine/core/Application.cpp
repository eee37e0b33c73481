/*
 * Answers questions about the running application from the current world's state, looked up afresh
 * on each call, with a default state standing in when no world is current. Quit goes to that world
 * too and does nothing without one.
 */
#include "engine/core/Application.h"

#include "engine/core/World.h"

namespace Engine {

namespace {
const ApplicationState& State() {
    // Static because State returns a reference, which must outlive the call.
    static const ApplicationState none;
    World* w = World::Current();
    return w ? w->GetApplication() : none;
}
}  // namespace

RuntimePlatform Application::Platform() { return State().platform; }
bool Application::IsEditor() { return State().isEditor; }
bool Application::IsDevelopmentBuild() { return State().isEditor || State().developmentBuild; }
bool Application::IsAndroid() { return State().platform == RuntimePlatform::Android; }
const std::string& Application::CompanyName() { return State().companyName; }
const std::string& Application::ProductName() { return State().productName; }
bool Application::IsPaused() { return State().paused; }
bool Application::IsFocused() { return State().focused; }
bool Application::QuitRequested() { return State().quitRequested; }
void Application::Quit() {
    if (World* w = World::Current()) w->Quit();
}

}  // namespace Engine
