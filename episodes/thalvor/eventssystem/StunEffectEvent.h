#pragma once
// The stun effect started or ended.
#include "episodes/thalvor/eventssystem/GameEvent.h"

namespace Thalvor::EventsSystem {

class StunEffectEvent : public GameEvent {
public:
    StunEffectEvent() = default;
    StunEffectEvent(float _stunTimeLength, bool _stunActive) : stunTimeLength(_stunTimeLength), stunActive(_stunActive) {}

    float stunTimeLength = 0.0f;
    bool stunActive = false;
};

}  // namespace Thalvor::EventsSystem
