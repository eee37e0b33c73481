#pragma once
// On Android outside the editor makes sure the store's expansion file is present, then shows the
// initial loading scene "Loading"; elsewhere shows it at once from OnStart.
#include <memory>

#include "framework/app/BaseManager.h"

namespace QuorvexVR::Application::Download {

class OBBDownloader;

class DownloadManager final : public BaseManager {
public:
    DownloadManager();
    ~DownloadManager() override;

    bool IsDownloadComplete = false;

    void OnAwake(ApplicationManager& applicationManager) override;
    bool UseOBB() const;
    void OnStart();
    void StartDownloads();
    void NotifyDownloadsComplete();
    void DoOnDestroy();

    OBBDownloader* Downloader() const { return downloader.get(); }

private:
    std::unique_ptr<OBBDownloader> downloader;
};

}  // namespace QuorvexVR::Application::Download
