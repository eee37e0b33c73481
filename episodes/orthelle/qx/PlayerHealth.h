#pragma once
// The player's health: takes the enemies' blows, shows what is left, tints the view on a hit and ends
// the match as a loss when it runs out.
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "engine/core/WorldLocal.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/Image.h"

namespace Orthelle {
class OrthelleManager;
}

namespace Orthelle::QX {

class QXManager;
class DemiGoddess;

class PlayerHealth : public Common::Singleton<PlayerHealth> {
public:
    using QXHealthEvent = Engine::Event<int>;
    using QXDeadEvent = Engine::Event<>;
    // Class-level: after every hit that got through (also the fatal one), and once at death.
    static inline const Engine::WorldLocal<QXHealthEvent> QXHealthUpdated;
    static inline const Engine::WorldLocal<QXDeadEvent> PlayerDied;

    int StartingHealth = 100;
    int CurrentHealth = 0;
    bool Dead = false;
    Engine::Handle<Engine::Image> DamageImage;
    Engine::Color flashColor{1.0f, 0.0f, 0.0f, 0.25f};
    Engine::Handle<OrthelleManager> OrthelleManagerRef;
    std::vector<Engine::Handle<Engine::Collider>> PlayerAttackColliders;

    void TakeDamage(int amount);
    void DisableColliders();

    void OnActivate() override;
    void OnDeactivate() override;
    void OnBegin() override;
    void Tick() override;

private:
    void ShowHealth();

    Engine::Handle<Engine::Timeline> timeline;
    Engine::Handle<Engine::TextMesh> healthDisplay;
    Engine::Handle<QXManager> qxManagerRef;
    Engine::Handle<DemiGoddess> demiGoddessRef;
    bool damaged = false;
    Engine::Subscription towerDied, gameEnding;
};

}  // namespace Orthelle::QX
