#pragma once
// The ear of the scene. At most one listener is enabled at a time: a listener that becomes active
// and enabled switches off every other enabled one (logging which), so the last one turned on is
// the one heard. Content that hands listeners over (menus, levels) disables its own at creation and
// enables it when it takes over.
#include "engine/core/Component.h"

namespace Engine {

class AudioListener : public Component {
public:
    // The active and enabled listener of the current world, none when there is none.
    static AudioListener* Active();
    // Every listener of the loaded scenes that is active and enabled (at most one by the rule).
    static int EnabledCount();

    void OnActivate() override;
};

}  // namespace Engine
