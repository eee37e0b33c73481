#pragma once
// Recognises quick strokes on the controller's touchpad: a stroke from touch-down to release that is
// long enough and short enough in time is reported as up, down, left or right.
#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "engine/core/WorldLocal.h"
#include "engine/math/Math.h"
#include "engine/render/TextMesh.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/orthelle/SwipeDirection.h"
#include "framework/input/InputType.h"
#include "framework/input/Providers/TouchpadInput.h"
#include "framework/input/TouchArgs.h"

namespace Orthelle {
class OrthelleManager;
}

namespace Orthelle::Prototype {

class SwipeRecorder : public Common::Singleton<SwipeRecorder> {
public:
    using SwipeEvent = Engine::Event<SwipeDirection>;
    static inline const Engine::WorldLocal<SwipeEvent> SwipeMade;

    Engine::Handle<Engine::Timeline> Timeline;
    Engine::Handle<OrthelleManager> GameManagerRef;
    float TimeThreshold = 0.2f;
    float SwipeLengthThreshold = 1.0f;
    bool PrintSwipeInfo = false;
    Engine::Handle<Engine::TextMesh> Durationtext;
    Engine::Handle<Engine::TextMesh> LengthText;
    Engine::Handle<Engine::TextMesh> DirectionText;

    void RecordSwipe(QuorvexVR::Application::Input::InputType& sender, QuorvexVR::Application::Input::TouchArgs& touchArgs);
    void DetermineDirection();
    bool Recording() const { return record; }

    void OnActivate() override;
    void OnDeactivate() override;
    void Tick() override;

private:
    // The touchpad of the player's preferred hand (A for a right-handed player).
    QuorvexVR::Application::Input::Providers::TouchpadInput* touchpadA = nullptr;
    Engine::Subscription touched;
    bool record = false;
    float t = 0.0f;
    Engine::Vector2 startPos{0.0f}, endPos{0.0f}, swipeVector{0.0f};
    float swipeLength = 0.0f;
};

}  // namespace Orthelle::Prototype
