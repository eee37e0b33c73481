#pragma once
// On an object with health that the gun ray can hit: each hit takes 7 health, and a hit that leaves
// none is a gun kill for the manager.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"

namespace QuorvexVR::Application::Game {
class ObjectHealth;
}
namespace Corvane {
class CorvaneGameManager;
}

namespace Corvane::Car::Health {

class SVrayHit : public Engine::Component {
public:
    static constexpr int DamagePerHit = 7;

    SVrayHit() = default;

    Engine::Ref<CorvaneGameManager> corvaneGameManager;

    void OnBegin() override;
    void HitRegister(bool gotHit);
    bool CallNamedWith(std::string_view name, const Engine::NamedCallArguments& arguments) override;

private:
    Engine::RunState<Engine::Handle<QuorvexVR::Application::Game::ObjectHealth>> objectHealth;
};

}  // namespace Corvane::Car::Health
