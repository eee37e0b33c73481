#pragma once
// A scene load, scene unload or asset release that advances over frames. A load whose activation is
// held stops at progress 0.9 and completes once activation is allowed. A request that cannot be
// carried out ends as failed at its next step, so nothing waits on it for ever.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"

namespace Engine {

enum class AsyncOperationKind { LoadScene, UnloadScene, UnloadUnusedAssets };

class AsyncOperation {
public:
    AsyncOperation(AsyncOperationKind kind, std::string sceneName) : kind(kind), sceneName(std::move(sceneName)) {}
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    AsyncOperationKind Kind() const { return kind; }
    const std::string& SceneName() const { return sceneName; }
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool Failed() const { return failed; }
    bool AllowSceneActivation() const { return allowSceneActivation; }
    void SetAllowSceneActivation(bool value) { allowSceneActivation = value; }
    Lifetime& GetLifetime() { return life; }

    // Raised once when the operation is done (successfully or not).
    Event<AsyncOperation&> Completed;

private:
    friend class SceneManager;
    AsyncOperationKind kind;
    std::string sceneName;
    float progress = 0.0f;
    bool done = false;
    bool failed = false;
    bool allowSceneActivation = true;
    int stepsTaken = 0;
    Lifetime life;
};

}  // namespace Engine
