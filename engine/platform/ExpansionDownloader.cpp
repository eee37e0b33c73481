/*
 * Builds the expansion file's folder and path from what the platform reports, and starts the
 * store's download on request. The path methods and FetchOBB ask IsAndroid first and stop with a
 * warning when it is false. A caller gets the folder from GetExpansionFilePath, passes it to
 * GetMainOBBPath, and can call FetchOBB when the result is empty.
 */
#include "engine/platform/ExpansionDownloader.h"

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"

namespace Engine {

namespace {

// Because IsAndroid is false, the downloader's methods return before they reach the other answers
// here.
class ThisPlatform final : public ExpansionDownloader::Platform {
public:
    bool IsAndroid() const override { return false; }
    bool IsExternalStorageAvailable() const override { return false; }
    std::string ExternalStorageDirectory() const override { return {}; }
    std::string PackageName() const override { return {}; }
    int VersionCode() const override { return 0; }
    bool FileExists(const std::string&) const override { return false; }
    void StartDownloadActivity() override {}
};

void ReportNotAndroid(const char* operation) {
    Log::Warning(fmt::format("ExpansionDownloader.{0}: not Android", operation));
}

}  // namespace

// Null is replaced here and in SetPlatform, so the methods use the pointer without testing it.
ExpansionDownloader::ExpansionDownloader(std::shared_ptr<Platform> platform)
    : platform(platform ? std::move(platform) : std::make_shared<ThisPlatform>()) {}

namespace {
const WorldLocal<ExpansionDownloader> downloaders;
}  // namespace

ExpansionDownloader& ExpansionDownloader::Instance() { return *downloaders; }

void ExpansionDownloader::SetPlatform(std::shared_ptr<Platform> value) {
    platform = value ? std::move(value) : std::make_shared<ThisPlatform>();
}

bool ExpansionDownloader::RunningOnAndroid() const { return platform->IsAndroid(); }

std::string ExpansionDownloader::GetExpansionFilePath() const {
    if (!platform->IsAndroid()) {
        ReportNotAndroid("GetExpansionFilePath");
        return {};
    }
    if (!platform->IsExternalStorageAvailable()) {
        Log::Warning("ExpansionDownloader: external storage is not available.");
        return {};
    }
    return platform->ExternalStorageDirectory() + "/Android/obb/" + platform->PackageName();
}

std::string ExpansionDownloader::GetMainOBBPath(const std::string& expansionFilePath) const {
    if (!platform->IsAndroid()) {
        ReportNotAndroid("GetMainOBBPath");
        return {};
    }
    // An empty folder is what GetExpansionFilePath returns on failure, after its own warning, so
    // nothing more is logged.
    if (expansionFilePath.empty()) return {};
    // Version code 3 and package "p" give "main.3.p.obb" in the folder.
    const std::string path = fmt::format("{0}/main.{1}.{2}.obb", expansionFilePath, platform->VersionCode(),
                                         platform->PackageName());
    return platform->FileExists(path) ? path : std::string();
}

void ExpansionDownloader::FetchOBB() {
    if (!platform->IsAndroid()) {
        ReportNotAndroid("FetchOBB");
        return;
    }
    // Counts requests that got past the Android check, not downloads that finished.
    ++fetchRequests;
    platform->StartDownloadActivity();
}

}  // namespace Engine
