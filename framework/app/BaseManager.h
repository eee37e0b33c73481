#pragma once
// Base of every manager of the application object. Managers are plain objects owned by the
// ApplicationManager for the whole run; they take no engine calls of their own and learn of frames,
// physics steps, focus, pause and teardown only by subscribing to the application object's events
// inside OnAwake.
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"

namespace QuorvexVR::Application {

class ApplicationManager;

class BaseManager {
public:
    BaseManager() = default;
    BaseManager(const BaseManager&) = delete;
    BaseManager& operator=(const BaseManager&) = delete;
    virtual ~BaseManager() = default;

    // Stores the back pointer; overrides call the base first.
    virtual void OnAwake(ApplicationManager& applicationManager) { this->applicationManager = &applicationManager; }

    // The back pointer; none until start-up. (A member named like the ApplicationManager class would
    // hide that type inside every derived manager, hence the Get prefix.)
    ApplicationManager* GetApplicationManager() const { return applicationManager; }

protected:
    // Holds a subscription until EndSubscriptions (a manager's teardown) or the manager's end.
    void KeepSubscription(Engine::Subscription subscription) { subscriptions.push_back(std::move(subscription)); }
    void EndSubscriptions() { subscriptions.clear(); }

    ApplicationManager* applicationManager = nullptr;

private:
    std::vector<Engine::Subscription> subscriptions;
};

}  // namespace QuorvexVR::Application
