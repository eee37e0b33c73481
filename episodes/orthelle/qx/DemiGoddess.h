#pragma once
// The goddess form: announces that the form is ready (bracers glowing, a haptic pulse every three
// seconds and an icon with two controllers), transforms when both triggers are pressed (two
// controllers) or by itself half a second after the announcement (one controller), plays the theme,
// swaps the hands for fists for the form's duration and then returns the player to human form.
#include <vector>

#include "common/HapticFeedback.h"
#include "common/Singleton.h"
#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineSlot.h"
#include "engine/core/Subscription.h"
#include "engine/core/WorldLocal.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timecontrol/Timeline.h"
#include "framework/input/InputType.h"
#include "framework/input/PressArgs.h"
#include "framework/input/Providers/PressedInput.h"

namespace Orthelle::QX {

class BracerBooshWatcher;
class QXManager;

class DemiGoddess : public Common::Singleton<DemiGoddess> {
public:
    using DemiGoddessEvent = Engine::Event<>;
    static inline const Engine::WorldLocal<DemiGoddessEvent> BeginTransformation;
    static inline const Engine::WorldLocal<DemiGoddessEvent> TransformComplete;
    static inline const Engine::WorldLocal<DemiGoddessEvent> DemiGoddessEnded;

    // The sound group of the theme music.
    static constexpr const char* ThemeGroup = "QX_Theme_01";

    float DamageReduction = 0.5f;
    Engine::Handle<BracerBooshWatcher> BracerBooshWatcherL;
    Engine::Handle<BracerBooshWatcher> BracerBooshWatcherR;
    Engine::Handle<Engine::GameObject> FistR;
    Engine::Handle<Engine::GameObject> FistL;
    Engine::Handle<Engine::GameObject> MobileFists;
    std::vector<Engine::Handle<Engine::GameObject>> MobileHands;
    std::vector<Engine::Handle<Engine::MeshRenderer>> PcHandMeshRenderers;
    Engine::Handle<Common::HapticFeedback> HapticL;
    Engine::Handle<Common::HapticFeedback> HapticR;
    Engine::Handle<Engine::GameObject> DemiGoddessIcon;
    float MusicFadeInVolume = 1.0f;
    float MusicFadeInTime = 4.0f;
    float MusicFadeOutTime = 2.0f;
    float BracerFadeInTime = 1.0f;
    float BracerFadeOutTime = 0.5f;
    Engine::Color GlowColor{1.5f, 1.5f, 1.5f, 1.0f};

    bool IsTransforming() const { return isTransforming; }
    void SetIsTransforming(bool value) { isTransforming = value; }
    // The theme group's volume as the form last set or faded it.
    float ThemeVolume() const { return themeVolume; }
    bool HapticLoopRunning() const { return hapticRoutine.IsRunning(); }

    void CheckCanTransform(QuorvexVR::Application::Input::InputType& sender, QuorvexVR::Application::Input::PressArgs& pressArgs);
    void SwapHandMaterials();
    void AutoTransform();
    void PlayHapticPulse();
    void PlayerTowerDied();
    Engine::Routine Transform();
    Engine::Routine MobileTransform(float waitToTransform);
    Engine::Routine DemiGoddessCooldown();
    Engine::Routine MobileDemiGoddessCooldown();
    Engine::Routine FadeBracersIn();
    Engine::Routine FadeBracersOut();
    Engine::Routine LoopHapticPulse();

    void OnActivate() override;
    void OnDeactivate() override;
    void OnBegin() override;

private:
    Engine::WaitForSeconds Wait(double seconds) const { return Engine::WaitForSeconds{seconds, timeline.Get()}; }
    void BeginTransformationStep();
    void EndFormStep();
    void SetWatchers(bool on);
    void SetBracerGlow(const Engine::Color& color);
    Engine::Routine FadeBracers(Engine::Color from, Engine::Color to, float seconds);
    void FadeTheme(float volume, float seconds);
    Engine::Routine FadeThemeRoutine(float volume, float seconds);
    void Sound(const char* eventName);

    Engine::Handle<QXManager> qxManagerRef;
    Engine::Handle<Engine::Timeline> timeline;
    Engine::Handle<Common::Scripts::Audio::SoundCueEvent> soundCueEvent;
    bool isTransforming = false;
    int triggerDownCounter = 0;
    // Sized to MobileHands when a form begins: which of them were active before it.
    std::vector<bool> mobileHandsOn;
    bool shouldUseMobileOffset = false;
    QuorvexVR::Application::Input::Providers::PressedInput* triggerA = nullptr;
    QuorvexVR::Application::Input::Providers::PressedInput* triggerB = nullptr;
    Engine::RoutineSlot demiRoutine, fadeBracersInEnumerator, fadeBracersOutEnumerator, hapticRoutine, themeFade;
    float themeVolume = 0.0f;
    Engine::Subscription pressA, pressB, ready, playerDied, towerDied, gameEnding;
};

}  // namespace Orthelle::QX
