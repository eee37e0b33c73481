#pragma once
// A toggle that shows and stores one boolean preference. Given the application object (the briefing
// does so each time it shows), it reads the preference, sets the toggle to it before listening (so
// nothing is written back), and from then on stores every change of the toggle at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Toggle.h"
#include "framework/app/ApplicationManager.h"
#include "framework/save/TypedPreference.h"

namespace Common::UI::Loading {

class PreferenceToggle : public Engine::Component {
public:
    PreferenceToggle() = default;

    std::string preferenceKey;
    // Taken from this object on first use when not set.
    Engine::Ref<Engine::Toggle> toggle;

    void SetApplicationManager(QuorvexVR::Application::ApplicationManager* value);
    QuorvexVR::Application::ApplicationManager* GetApplicationManager() const { return applicationManager.Get(); }
    Engine::Toggle* Toggle();
    void ToggleChanged(bool value);

    // None once the application object that keeps it is gone.
    QuorvexVR::Application::Preferences::TypedPreference<bool>* GetPreference() const {
        return applicationManager.Get() ? preference : nullptr;
    }

    void OnTeardown() override;

private:
    Engine::RunState<Engine::Handle<QuorvexVR::Application::ApplicationManager>> applicationManager;
    // Kept by that application object's preferences manager; read only while the handle is live.
    Engine::RunState<QuorvexVR::Application::Preferences::TypedPreference<bool>*> preference;
    Engine::Subscription toggleChanged;
};

}  // namespace Common::UI::Loading
