/*
 * Keeps the chosen language in step with the device. SetLanguageSource adopts the source object
 * under the application object, SetupLocalization finds the source there and remembers its object,
 * and UpdateLocalization picks a language and passes it to the shared LocalizationPackage. Focus
 * gains repeat only the last step, and only while the handle to the source object is valid.
 */
#include "framework/app/LocalizationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/localization/LanguageSource.h"
#include "engine/localization/LocalizationPackage.h"
#include "framework/app/ApplicationManager.h"

namespace QuorvexVR::Application::Localization {

void LocalizationManager::OnAwake(ApplicationManager& application) {
    BaseManager::OnAwake(application);
    KeepSubscription(application.OnStart.Subscribe(Engine::Delegate<>::Bind<&LocalizationManager::OnStart>(this)));
    KeepSubscription(application.DoOnDestroy.Subscribe(Engine::Delegate<>::Bind<&LocalizationManager::DoOnDestroy>(this)));
}

// Focus is subscribed here rather than in OnAwake, so focus changes before OnStart do not reach
// this manager.
void LocalizationManager::OnStart() {
    if (applicationManager)
        KeepSubscription(applicationManager->OnFocus.Subscribe(Engine::Delegate<bool>::Bind<&LocalizationManager::OnFocus>(this)));
}

void LocalizationManager::OnFocus(bool hasFocus) {
    // A focus gain before the loading scene has handed over its language source has no languages to
    // choose from; the hand-over chooses then.
    if (hasFocus && languageSource) UpdateLocalization(true);
}

void LocalizationManager::SetLanguageSource(Engine::GameObject& passedLanguageSource) {
    if (!applicationManager) return;
    Engine::GameObject& applicationObject = applicationManager->GetGameObject();
    Engine::GameObject& moved = passedLanguageSource;
    // Detached first so that a root object is moved between scenes. Ending up under the
    // application object, whose scene stays loaded, lets the source outlive the loading scene.
    if (moved.Parent()) moved.SetParent(nullptr, false);
    applicationManager->GetWorld().GetSceneManager().MoveGameObjectToScene(moved, applicationObject.GetScene());
    moved.SetParent(&applicationObject, false);
    SetupLocalization();
    UpdateLocalization(false);
}

void LocalizationManager::SetupLocalization() {
    if (!applicationManager) return;
    // Searches from the application object down, inactive children included, so the source must
    // already be parented there. Finding none clears the handle, which turns later focus updates
    // off.
    auto* source = applicationManager->GetGameObject().GetComponentInChildren<Engine::LanguageSource>(true);
    languageSource.Reset(source ? &source->GetGameObject() : nullptr);
    if (!source) return;
    Engine::LocalizationPackage::Get().SetRoutineRunner(source);
}

void LocalizationManager::UpdateLocalization(bool updateAllInScene) {
    Engine::LocalizationPackage& package = Engine::LocalizationPackage::Get();
    std::string code = package.DeviceLanguageCode();
    std::string language = package.GetLanguageFromCode(code, true);
    if (language.empty()) {
        // Second try with the looser look-up. A hit replaces the device's code with the language's
        // own, so the name and code set below belong together.
        language = package.GetLanguageFromCode(code, false);
        if (!language.empty()) code = package.GetLanguageCode(language);
    }
    // Last resort is the first enabled language in the source's order: with French disabled and
    // German enabled after it, German and its code are taken. With no source or no enabled
    // language the current setting stays.
    if (language.empty()) {
        auto* source = languageSource ? languageSource->GetComponent<Engine::LanguageSource>() : nullptr;
        if (!source) return;
        for (const Engine::LanguageData& data : source->languages)
            if (data.enabled) {
                language = data.name;
                code = data.code;
                break;
            }
        if (language.empty()) return;
    }
    package.SetLanguageAndCode(language, code, false, updateAllInScene);
}

void LocalizationManager::DoOnDestroy() { EndSubscriptions(); }

}  // namespace QuorvexVR::Application::Localization
