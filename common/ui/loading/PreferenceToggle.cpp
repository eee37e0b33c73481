/*
 * Ties a toggle control to a stored boolean: SetApplicationManager looks the preference up and
 * subscribes, and ToggleChanged writes later changes back through GetPreference.
 */
#include "common/ui/loading/PreferenceToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/save/PreferencesManager.h"

namespace Common::UI::Loading {

Engine::Toggle* PreferenceToggle::Toggle() {
    if (!toggle.Get()) toggle.Reset(GetComponent<Engine::Toggle>());
    return toggle.Get();
}

void PreferenceToggle::SetApplicationManager(QuorvexVR::Application::ApplicationManager* value) {
    // Stored before the checks, so a null object also takes effect: GetPreference then answers
    // null and ToggleChanged drops the change.
    applicationManager.Reset(value);
    if (!value || !value->PreferencesManager()) return;
    Engine::Toggle* control = Toggle();
    if (!control) {
        Engine::Log::ErrorFormat("The preference toggle {0} has no toggle; \"{1}\" is not shown.", Name(), preferenceKey);
        return;
    }
    preference = &value->PreferencesManager()->GetPreference<bool>(preferenceKey, false);
    // Set before listening: showing the stored value must not store it again.
    toggleChanged.Reset();
    control->SetIsOn(preference->Value());
    toggleChanged = control->onValueChanged.Subscribe(Engine::Delegate<bool>::Bind<&PreferenceToggle::ToggleChanged>(this));
}

void PreferenceToggle::ToggleChanged(bool value) {
    if (auto* typed = GetPreference()) typed->SetValue(value);
}

void PreferenceToggle::OnTeardown() {
    // Listening ends before the pointer is cleared, so no change can arrive for a preference that
    // is no longer held.
    toggleChanged.Reset();
    preference = nullptr;
}

}  // namespace Common::UI::Loading
