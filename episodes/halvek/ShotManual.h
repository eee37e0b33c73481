#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Halvek {

// Makes each of its shooters fire: turning and telegraphing first with `useTelegraph`, at once
// otherwise; then switches itself off, so the level script can fire it again later.
class ShotManual : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> shooter;
    bool useTelegraph = false;

    void OnActivate() override;
};

}  // namespace Halvek
