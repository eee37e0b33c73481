#pragma once
// One hero's pair of result views on the end-of-level menu: the one shown after a win and the one
// shown after a loss.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Common::UI::EndGame {

class WinLooseView : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> winView;
    Engine::Handle<Engine::GameObject> failView;

    Engine::GameObject* WinView() const { return winView.Get(); }
    Engine::GameObject* FailView() const { return failView.Get(); }
};

}  // namespace Common::UI::EndGame
