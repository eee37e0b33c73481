#pragma once
// The expansion-file routine: stepped once per frame through the application object's OnUpdate until
// the store's expansion file is present and loaded, then calls its completion callback once.
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "engine/routines/Generator.h"

namespace Engine {
class GameObject;
}

namespace QuorvexVR::Application {
class ApplicationManager;
}

namespace QuorvexVR::Application::Download {

class OBBDownloader {
public:
    OBBDownloader(std::function<void()> notifyComplete, ApplicationManager& applicationManager);
    ~OBBDownloader();
    OBBDownloader(const OBBDownloader&) = delete;
    OBBDownloader& operator=(const OBBDownloader&) = delete;

    void OnUpdate();
    bool LoadingCameraOn() const { return static_cast<bool>(loadingCamera); }
    void SetLoadingCameraOn(bool value);
    void FinishedLoading();
    bool Finished() const { return applicationManager == nullptr; }

private:
    Engine::Generator<int> UpdateOBB();

    ApplicationManager* applicationManager;
    Engine::Generator<int> updateOBB;
    std::function<void()> notifyComplete;
    Engine::Handle<Engine::GameObject> loadingCamera;
    Engine::Subscription onUpdate;
};

}  // namespace QuorvexVR::Application::Download
