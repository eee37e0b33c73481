#pragma once
// Switches the hub's panels between the intro with its gaze log-in and the console's home screen.
// On the hub manager's object; the manager calls it while setting the hub up.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/input/Teleport/Teleport.h"

class UIManageButtonSet;

namespace Varnhold::UI {

class LoginController : public Engine::Component {
public:
    Engine::Handle<UIManageButtonSet> startupScreenButtonSet;
    Engine::Handle<UIManageButtonSet> homeScreenButtonSet;
    Engine::Handle<Engine::GameObject> screenSaveObject;
    Engine::Handle<Engine::GameObject> gazeLoginPanelObject;
    Engine::Handle<Engine::GameObject> varnholdIntroObject;
    Engine::Handle<Engine::GameObject> sideScreensObject;
    Engine::Handle<QuorvexVR::Application::Input::Teleport::Teleport> teleport;
    Engine::Handle<Engine::GameObject> ARLayerObject;

    UIManageButtonSet* HomeScreenButtonSet() const { return homeScreenButtonSet.Get(); }

    void ShowIntro();
    void ShowHomeScreen();
};

}  // namespace Varnhold::UI
