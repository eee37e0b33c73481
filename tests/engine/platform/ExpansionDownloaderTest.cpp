#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/ExpansionDownloader.h"

namespace {

class FakeDevice final : public Engine::ExpansionDownloader::Platform {
public:
    bool storage = true;
    std::set<std::string> files;
    int activities = 0;

    bool IsAndroid() const override { return true; }
    bool IsExternalStorageAvailable() const override { return storage; }
    std::string ExternalStorageDirectory() const override { return "/storage/emulated/0"; }
    std::string PackageName() const override { return "com.quorvex.velmora"; }
    int VersionCode() const override { return 17; }
    bool FileExists(const std::string& path) const override { return files.count(path) != 0; }
    void StartDownloadActivity() override { ++activities; }
};

constexpr const char* Folder = "/storage/emulated/0/Android/obb/com.quorvex.velmora";
constexpr const char* MainFile = "/storage/emulated/0/Android/obb/com.quorvex.velmora/main.17.com.quorvex.velmora.obb";

TEST(ExpansionDownloader, OnThisPlatformEveryCallReportsNotAndroidAndGivesNothing) {
    Engine::Log::Clear();
    Engine::ExpansionDownloader downloader;
    EXPECT_FALSE(downloader.RunningOnAndroid());
    EXPECT_EQ(downloader.GetExpansionFilePath(), "");
    EXPECT_EQ(downloader.GetMainOBBPath("/anything"), "");
    downloader.FetchOBB();
    EXPECT_EQ(downloader.FetchRequests(), 0);
    const std::vector<std::string> expected{"ExpansionDownloader.GetExpansionFilePath: not Android",
                                            "ExpansionDownloader.GetMainOBBPath: not Android",
                                            "ExpansionDownloader.FetchOBB: not Android"};
    EXPECT_EQ(Engine::Log::Lines(), expected);
}

TEST(ExpansionDownloader, OnADeviceFindsTheMainFileOnlyOnceItIsThereAndFetchesThroughTheStore) {
    auto device = std::make_shared<FakeDevice>();
    Engine::ExpansionDownloader downloader(device);
    const std::string folder = downloader.GetExpansionFilePath();
    EXPECT_EQ(folder, Folder);
    EXPECT_EQ(downloader.GetMainOBBPath(folder), "");
    EXPECT_EQ(downloader.GetMainOBBPath(""), "");
    downloader.FetchOBB();
    EXPECT_EQ(device->activities, 1);
    EXPECT_EQ(downloader.FetchRequests(), 1);
    device->files.insert(MainFile);
    EXPECT_EQ(downloader.GetMainOBBPath(folder), MainFile);
}

TEST(ExpansionDownloader, WithoutExternalStorageThereIsNoFolder) {
    Engine::Log::Clear();
    auto device = std::make_shared<FakeDevice>();
    device->storage = false;
    Engine::ExpansionDownloader downloader(device);
    EXPECT_EQ(downloader.GetExpansionFilePath(), "");
    EXPECT_TRUE(Engine::Log::Contains("ExpansionDownloader: external storage is not available."));
}

// The shared downloader is the current world's: another world's is this platform's whatever the
// first one was given.
TEST(ExpansionDownloader, SharedInstanceTakesAFakeAndGoesBackToThisPlatform) {
    Engine::World world;
    auto device = std::make_shared<FakeDevice>();
    Engine::ExpansionDownloader::Instance().SetPlatform(device);
    EXPECT_TRUE(Engine::ExpansionDownloader::Instance().RunningOnAndroid());
    {
        Engine::World other;
        EXPECT_FALSE(Engine::ExpansionDownloader::Instance().RunningOnAndroid());
    }
    EXPECT_TRUE(Engine::ExpansionDownloader::Instance().RunningOnAndroid());
    Engine::ExpansionDownloader::Instance().SetPlatform(nullptr);
    EXPECT_FALSE(Engine::ExpansionDownloader::Instance().RunningOnAndroid());
}

}  // namespace
