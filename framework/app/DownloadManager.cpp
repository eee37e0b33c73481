/*
 * Decides at OnStart whether start-up waits for an OBBDownloader or goes straight on. Both routes
 * end in NotifyDownloadsComplete, which opens the loading menu through the UI manager; the menu's
 * callback then asks the application object for its default level. The downloader steps itself
 * through its own subscription, so this class does no work per frame.
 */
#include "framework/app/DownloadManager.h"

#include "engine/core/Application.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/OBBDownloader.h"
#include "framework/scenes/LoadingType.h"

#include "framework/ui/LoadingStatus.h"
#include "framework/ui/UIManager.h"

namespace QuorvexVR::Application::Download {

DownloadManager::DownloadManager() = default;
DownloadManager::~DownloadManager() = default;

void DownloadManager::OnAwake(ApplicationManager& application) {
    BaseManager::OnAwake(application);
    KeepSubscription(application.DoOnDestroy.Subscribe(Engine::Delegate<>::Bind<&DownloadManager::DoOnDestroy>(this)));
    KeepSubscription(application.OnStart.Subscribe(Engine::Delegate<>::Bind<&DownloadManager::OnStart>(this)));
}

bool DownloadManager::UseOBB() const { return Engine::Application::IsAndroid() && !Engine::Application::IsEditor(); }

void DownloadManager::OnStart() {
    if (UseOBB()) StartDownloads();
    else NotifyDownloadsComplete();
}

void DownloadManager::StartDownloads() {
    if (!applicationManager) return;
    // The callback captures this, which holds because the manager owns the downloader and so
    // outlives it.
    downloader = std::make_unique<OBBDownloader>([this] { NotifyDownloadsComplete(); }, *applicationManager);
}

void DownloadManager::NotifyDownloadsComplete() {
    if (applicationManager && applicationManager->UIManager())
        if (auto* status = applicationManager->UIManager()->LoadingStatus()) {
            // Copied to a local so the menu's callback depends on the application object and not
            // on this manager.
            ApplicationManager* application = applicationManager;
            status->ShowLoadingMenu("Loading", [application] { application->LoadDefaultScene(); },
                                    Scenes::LoadingType::InitialMenu);
        }
    // Set even when there was no UI or loading status to show the menu.
    IsDownloadComplete = true;
}

void DownloadManager::DoOnDestroy() { EndSubscriptions(); }

}  // namespace QuorvexVR::Application::Download
