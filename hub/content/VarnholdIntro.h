#pragma once
// Scene content of the hub's intro: when the intro's clip ends ("IntroFinished"), the gaze log-in
// panel comes up and the start-up buttons (the log-in button) blink in.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

class UIManageButtonSet;

namespace Varnhold::Content {

class VarnholdIntro : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> gazeLoginPanel;
    Engine::Handle<UIManageButtonSet> startupButtons;

    void IntroFinished();
    bool CallNamed(std::string_view name) override;
};

}  // namespace Varnhold::Content
