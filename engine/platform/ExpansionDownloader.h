#pragma once
// The store's expansion-file downloader. On Android the expansion file lives under the external
// storage's "Android/obb/{package}" folder as "main.{versionCode}.{package}.obb"; when it is missing
// the store's download activity fetches it. Everything the device provides goes through Platform, so
// that path is exercised off the device with a fake; the platform this build runs on is not Android,
// and every call there reports "not Android" and gives empty paths.
#include <memory>
#include <string>

namespace Engine {

class ExpansionDownloader {
public:
    class Platform {
    public:
        virtual ~Platform() = default;
        virtual bool IsAndroid() const = 0;
        virtual bool IsExternalStorageAvailable() const = 0;
        virtual std::string ExternalStorageDirectory() const = 0;
        virtual std::string PackageName() const = 0;
        virtual int VersionCode() const = 0;
        virtual bool FileExists(const std::string& path) const = 0;
        // Starts the store's download activity for the expansion file.
        virtual void StartDownloadActivity() = 0;
    };

    // This build's platform (not Android) when none is given.
    explicit ExpansionDownloader(std::shared_ptr<Platform> platform = nullptr);

    // The current world's downloader; a test may swap the platform of its own world's.
    static ExpansionDownloader& Instance();
    void SetPlatform(std::shared_ptr<Platform> value);

    bool RunningOnAndroid() const;
    // The folder expansion files go into; "" when not on Android or the storage is unavailable.
    std::string GetExpansionFilePath() const;
    // The main expansion file inside `expansionFilePath` when it exists there, else "".
    std::string GetMainOBBPath(const std::string& expansionFilePath) const;
    // Asks the store to download the expansion file.
    void FetchOBB();
    int FetchRequests() const { return fetchRequests; }

private:
    std::shared_ptr<Platform> platform;
    int fetchRequests = 0;
};

}  // namespace Engine
