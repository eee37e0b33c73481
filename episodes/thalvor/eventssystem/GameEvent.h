#pragma once
// The base of the episode bus's events. It is an editor-bindable event only by descent; nothing
// subscribes through it: events are small records whose fields the raiser writes and the listeners
// read during the raise. Raisers that raise often reuse one record, so a listener keeps nothing of it.
#include "engine/core/BindableEvent.h"

namespace Thalvor::EventsSystem {

class GameEvent : public Engine::BindableEvent<> {};

}  // namespace Thalvor::EventsSystem
