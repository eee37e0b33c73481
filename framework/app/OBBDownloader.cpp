/*
 * Runs the expansion-file wait as a coroutine spread over frames. The constructor makes the
 * routine and subscribes OnUpdate, which resumes it once per frame; it shows a loading camera,
 * polls for the expansion path, then for the main file, and ends in FinishedLoading. That step
 * removes the camera, drops the subscription and fires the completion callback. Deleting the
 * object earlier also unsubscribes and removes the camera, but calls nothing back.
 */
#include "framework/app/OBBDownloader.h"

#include <fmt/format.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/platform/ExpansionDownloader.h"
#include "framework/app/ApplicationManager.h"

#include "framework/ui/UIManager.h"

namespace QuorvexVR::Application::Download {

OBBDownloader::OBBDownloader(std::function<void()> notifyComplete, ApplicationManager& application)
    : applicationManager(&application), notifyComplete(std::move(notifyComplete)) {
    // Assigned in the body rather than the initialiser list, since the routine uses members
    // declared after updateOBB, such as loadingCamera.
    updateOBB = UpdateOBB();
    onUpdate = application.OnUpdate.Subscribe(Engine::Delegate<>::Bind<&OBBDownloader::OnUpdate>(this));
}

OBBDownloader::~OBBDownloader() {
    // Unsubscribed first, so no further step can arrive while the camera is taken down.
    onUpdate.Reset();
    SetLoadingCameraOn(false);
}

void OBBDownloader::OnUpdate() {
    if (updateOBB.Valid()) updateOBB.MoveNext();
}

void OBBDownloader::SetLoadingCameraOn(bool value) {
    // The handle itself is the on/off state, so repeated calls with the same value neither create
    // a second camera nor destroy one twice.
    if (value == LoadingCameraOn()) return;
    Engine::World* world = Engine::World::Current();
    if (!world) return;
    if (value) {
        Engine::GameObject& object = world->CreateGameObject("Loading Camera");
        object.AddComponent<Engine::AudioListener>();
        auto& camera = object.AddComponent<Engine::Camera>();
        camera.clearFlags = Engine::CameraClearFlags::SolidColor;
        camera.backgroundColor = Engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
        const int ui = world->GetLayers().NameToLayer("UI");
        // Draws the UI layer alone: index 5 gives 1 << 5 = 32. A missing layer, reported as a
        // negative index, gives 0 and only the black background is drawn.
        camera.cullingMask = ui >= 0 ? (1u << static_cast<unsigned>(ui)) : 0u;
        loadingCamera.Reset(&object);
    } else {
        if (auto* object = loadingCamera.Get()) world->Destroy(*object);
        loadingCamera.Reset();
    }
}

Engine::Generator<int> OBBDownloader::UpdateOBB() {
    Engine::ExpansionDownloader& downloader = Engine::ExpansionDownloader::Instance();
    SetLoadingCameraOn(true);
    if (auto* ui = applicationManager->UIManager()) {
        // The handle stays empty when there was no current world, and the indicator then gets no
        // camera.
        ui->SetLoadingIndicatorCamera(loadingCamera ? loadingCamera->GetComponent<Engine::Camera>() : nullptr);
        ui->SetLoadingIndicatorIsShowing(true);
    }
    Engine::Log::Warning("OBB: Starting to Update OBB");

    std::string expansionPath = downloader.GetExpansionFilePath();
    // Looks again once per frame for as long as the path is empty.
    while (expansionPath.empty()) {
        co_yield 0;
        expansionPath = downloader.GetExpansionFilePath();
    }
    std::string mainPath = downloader.GetMainOBBPath(expansionPath);
    Engine::Log::WarningFormat("OBB: has exp {0} and main {1}", expansionPath, mainPath);
    Engine::Log::Warning("OBB: About to Fetch");
    // One fetch request: the store's download activity runs on its own; asking again every frame
    // would restart it.
    bool fetchRequested = false;
    // Skipped entirely when the main file is already there, so no fetch is requested then.
    while (mainPath.empty()) {
        if (!fetchRequested) {
            downloader.FetchOBB();
            fetchRequested = true;
        }
        co_yield 0;
        mainPath = downloader.GetMainOBBPath(downloader.GetExpansionFilePath());
    }
    Engine::Log::Warning("OBB: About to load");
    const std::string address = fmt::format("file://{0}", mainPath);
    Engine::Log::Warning("OBB: About to make www");
    // The engine's cached download of a local address completes at once here; it fails only when
    // the file has gone in the meantime.
    const bool present = Engine::ExpansionDownloader::Instance().GetMainOBBPath(expansionPath) == mainPath;
    co_yield 0;
    Engine::Log::Warning("OBB: Done loading");
    // A missing file is only logged; FinishedLoading runs either way, so start-up goes on.
    if (!present) Engine::Log::ErrorFormat("OBB: could not load {0}", address);
    FinishedLoading();
}

void OBBDownloader::FinishedLoading() {
    Engine::Log::Warning("OBB: FinishedLoading");
    if (LoadingCameraOn()) {
        if (applicationManager && applicationManager->UIManager()) {
            auto* ui = applicationManager->UIManager();
            // Clears the indicator's camera only if it is still this one, leaving a camera set by
            // other code alone. Done before the camera is destroyed, so the UI does not keep a
            // pointer to it.
            if (ui->LoadingIndicatorCamera() == loadingCamera->GetComponent<Engine::Camera>())
                ui->SetLoadingIndicatorCamera(nullptr);
        }
        SetLoadingCameraOn(false);
    }
    onUpdate.Reset();
    // The null pointer is what Finished() reports.
    applicationManager = nullptr;
    // Moved to a local and cleared before the call, so a repeated FinishedLoading finds no
    // callback and notifies nobody twice.
    auto notify = std::move(notifyComplete);
    notifyComplete = nullptr;
    if (notify) notify();
}

}  // namespace QuorvexVR::Application::Download
