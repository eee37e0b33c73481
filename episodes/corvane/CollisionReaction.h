#pragma once
// Raises its events when something of one tag starts, keeps up or ends a contact with its object.
#include <string>

#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"

class CollisionReaction : public Engine::Component {
public:
    CollisionReaction() = default;

    std::string useTag;
    Engine::BindableEvent<> onContact;
    Engine::BindableEvent<> onContactExit;
    Engine::BindableEvent<> onContactStay;

    void OnContactEnter(const Engine::Collision& collision) override;
    void OnContactStay(const Engine::Collision& collision) override;
    void OnContactExit(const Engine::Collision& collision) override;

private:
    bool Tagged(const Engine::Collision& collision) const;
};
