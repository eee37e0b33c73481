#pragma once
// Handler types of the touchpad and trigger events; the first argument is the control that raised
// the event. The argument records are reused: read them during the call, copy what you keep.
#include "engine/core/Event.h"
#include "framework/input/PressArgs.h"
#include "framework/input/PressDoubleTapArgs.h"
#include "framework/input/PressSwipeArgs.h"
#include "framework/input/PressTapArgs.h"
#include "framework/input/TouchArgs.h"
#include "framework/input/TouchDoubleTapArgs.h"
#include "framework/input/TouchSwipeArgs.h"
#include "framework/input/TouchTapArgs.h"

namespace QuorvexVR::Application::Input {

class InputType;

using TouchDelegate = Engine::Delegate<InputType&, TouchArgs&>;
using TouchSwipeDelegate = Engine::Delegate<InputType&, TouchSwipeArgs&>;
using TouchTapDelegate = Engine::Delegate<InputType&, TouchTapArgs&>;
using TouchDoubleTapDelegate = Engine::Delegate<InputType&, TouchDoubleTapArgs&>;
using PressDelegate = Engine::Delegate<InputType&, PressArgs&>;
using PressSwipeDelegate = Engine::Delegate<InputType&, PressSwipeArgs&>;
using PressTapDelegate = Engine::Delegate<InputType&, PressTapArgs&>;
using PressDoubleTapDelegate = Engine::Delegate<InputType&, PressDoubleTapArgs&>;

namespace Detail {
template <class A>
void IgnoreGesture(InputType&, A&) {}
}  // namespace Detail

// Gesture events start out holding one shared do-nothing handler, so raising them needs no test.
template <class A>
void StartWithEmptyHandler(Engine::Event<InputType&, A&>& event) {
    event += Engine::Delegate<InputType&, A&>::template Bind<&Detail::IgnoreGesture<A>>();
}

}  // namespace QuorvexVR::Application::Input
