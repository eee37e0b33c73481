#pragma once
// Picks the language from the device's locale once the initial loading scene hands over its language
// source, and again every time the application regains focus.
#include <string>

#include "engine/core/Handle.h"
#include "framework/app/BaseManager.h"

namespace Engine {
class GameObject;
}

namespace QuorvexVR::Application::Localization {

class LocalizationManager final : public BaseManager {
public:
    // Debugging only; the running game does not read it.
    std::string forcedDebugLanguage;

    void OnAwake(ApplicationManager& applicationManager) override;
    void OnStart();
    void OnFocus(bool hasFocus);
    // The object carrying the language source of the initial loading scene.
    void SetLanguageSource(Engine::GameObject& passedLanguageSource);
    void SetupLocalization();
    void UpdateLocalization(bool updateAllInScene);
    void DoOnDestroy();

    bool HasLanguageSource() const { return static_cast<bool>(languageSource); }

private:
    Engine::Handle<Engine::GameObject> languageSource;
};

}  // namespace QuorvexVR::Application::Localization
