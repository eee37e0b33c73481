/*
 * Shows the ink canvas when a splash is asked for and hides it again through a delayed call by
 * name, which CallNamed routes back here.
 */
#include "episodes/thalvor/boss/InkSplashScript.h"

#include "engine/core/GameObject.h"

namespace Thalvor::Boss {

void InkSplashScript::OnBegin() {
    canvasRef.Reset(GetComponent<Engine::Canvas>());
    if (Engine::Canvas* canvas = canvasRef.Get()) canvas->SetEnabled(false);
}

void InkSplashScript::runInk() {
    // Drops the pending hide: splashes at seconds 0 and 2 clear at 5, not at 3.
    CancelInvoke();
    if (Engine::Canvas* canvas = canvasRef.Get()) canvas->SetEnabled(true);
    Invoke("showInkNew", InkSeconds);
}

void InkSplashScript::showInkNew() {
    if (Engine::Canvas* canvas = canvasRef.Get()) canvas->SetEnabled(false);
}

bool InkSplashScript::CallNamed(std::string_view name) {
    if (name == "runInk") runInk();
    else if (name == "showInkNew") showInkNew();
    else return Component::CallNamed(name);
    return true;
}

}  // namespace Thalvor::Boss
