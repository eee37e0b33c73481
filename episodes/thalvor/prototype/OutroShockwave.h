#pragma once
// The won finale: with the single-controller layout, the first upward swipe on the controller's
// touchpad once the outro hand is out strikes the trident down. A second later the prompt goes, the
// haptics play and the shockwave shows, the rock falls follow one after another, and six seconds
// later the level ends as won with the shockwave's bonus. It runs once.
#include "common/HapticFeedback.h"
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/timecontrol/Timeline.h"

namespace QuorvexVR::Application::Input {
class InputType;
class TouchSwipeArgs;
namespace Providers {
class TouchpadInput;
}
}  // namespace QuorvexVR::Application::Input

namespace Thalvor {
class ThalvorGameManager;
}

namespace Thalvor::Prototype {

class OutroShockwave : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> bottomTrident;
    Engine::Ref<ThalvorGameManager> thalvorGameManager;
    Engine::Ref<Engine::GameObject> fallingRocks1, fallingRocks2, fallingRocks3, fallingRocksBottom;
    Engine::Ref<Engine::GameObject> shockwaveEffect;
    Engine::Ref<Engine::GameObject> tridentUI;
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<Common::HapticFeedback> shockwaveHapticA, shockwaveHapticB;
    Engine::BindableEvent<> OutroShockwaveEvent;
    bool touchpadPressed = false;
    // The preferred hand's touchpad.
    QuorvexVR::Application::Input::Providers::TouchpadInput* touchpadA = nullptr;
    bool ButtonSwiped = false;

    // The swipe is heard only while the outro hand is out, and never twice after a switch off and on.
    void OnActivate() override;
    void OnDeactivate() override { swipe.Reset(); }
    void OnTouchpadSwipe(QuorvexVR::Application::Input::InputType& sender, QuorvexVR::Application::Input::TouchSwipeArgs& args);

private:
    Engine::Routine ShockWave();
    Engine::Subscription swipe;
};

}  // namespace Thalvor::Prototype
