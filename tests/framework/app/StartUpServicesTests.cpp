// Start-up services: the mute preference and the one enabled listener, the mission voice-over flags,
// the language chosen from the device locale, and the expansion-file step before "Loading".
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/PreferenceStore.h"
#include "engine/localization/LanguageSource.h"
#include "engine/localization/LocalizationPackage.h"
#include "engine/platform/ExpansionDownloader.h"
#include "framework/app/OBBDownloader.h"
#include "framework/save/PreferencesManager.h"
#include "tests/framework/app/FrameworkFixture.h"

namespace FrameworkTest {
namespace {

class StartUpServicesTest : public FrameworkFixture {};

TEST_F(StartUpServicesTest, MuteIsAPreferenceAndApplyingItReachesTheAudioMiddleware) {
    Build();
    App::Game::Audio::AudioManager& audio = *app->AudioManager();
    EXPECT_FALSE(audio.MutePreference());
    // The default passed here is true, yet the value reads false: a second request for the same
    // key returns the preference already registered and ignores the new default.
    auto& preference = app->PreferencesManager()->GetPreference<bool>("varnhold.mute", true);
    EXPECT_FALSE(preference.Value()) << "the audio manager registered it first, with false";
    audio.SetMutePreference(true);
    // The flag is stored as an integer under a derived key. The fallback of -1 separates a key
    // that was never written from a stored false.
    EXPECT_EQ(world.GetPreferences().GetInt(App::Preferences::Preference::KeyFor("varnhold.mute"), -1), 1);
    Engine::AudioMiddleware& middleware = Engine::AudioMiddleware::Get();
    // The argument does not say whether to mute; the preference does. With the preference on,
    // false mutes without pausing, while true also pauses the middleware and its mixer.
    audio.ApplyMuteSettings(false);
    EXPECT_TRUE(middleware.IsMuted());
    EXPECT_FALSE(middleware.IsPaused());
    audio.ApplyMuteSettings(true);
    EXPECT_TRUE(middleware.IsPaused() && middleware.IsMixerPaused());
    audio.SetMutePreference(false);
    // With the preference off, even an argument of true clears the mute and both pauses left by
    // the calls above.
    audio.ApplyMuteSettings(true);
    EXPECT_FALSE(middleware.IsMuted() || middleware.IsPaused() || middleware.IsMixerPaused());
}

TEST_F(StartUpServicesTest, OneListenerAtATime) {
    Build();
    App::Game::Audio::AudioManager& audio = *app->AudioManager();
    auto& first = world.CreateGameObject("First").AddComponent<Engine::AudioListener>();
    auto& second = world.CreateGameObject("Second").AddComponent<Engine::AudioListener>();
    // Both start disabled, so a listener found enabled later can only have been enabled by the
    // audio manager.
    first.SetEnabled(false);
    second.SetEnabled(false);
    audio.SetActiveAudioListener(&first);
    EXPECT_TRUE(first.Enabled());
    // Switched off behind the manager's back. The next call passes the pointer the manager already
    // holds, so it does nothing and the listener stays off: the manager compares pointers, not the
    // enabled state.
    first.SetEnabled(false);
    audio.SetActiveAudioListener(&first);
    EXPECT_FALSE(first.Enabled()) << "the same listener again changes nothing";
    audio.SetActiveAudioListener(&second);
    EXPECT_TRUE(second.Enabled());
    // Null is a valid argument: it disables the current listener and leaves the manager with none.
    audio.SetActiveAudioListener(nullptr);
    EXPECT_FALSE(second.Enabled());
    EXPECT_EQ(audio.ActiveAudioListener(), nullptr);
}

TEST_F(StartUpServicesTest, EachHerosMissionVoiceOverIsMarkedOnce) {
    Build();
    App::Game::Audio::AudioManager& audio = *app->AudioManager();
    // CurrentLevelVOPlayed tells whether the hero's flag was already set when the latest call
    // came, not whether it is set now. The first call with 4 gives false although it sets
    // Orthelle's flag, the second gives true, and 0 gives false again because Halvek's flag was
    // still clear.
    audio.SetMissionVOAsPlayed(4);
    EXPECT_FALSE(audio.CurrentLevelVOPlayed());
    EXPECT_TRUE(audio.PlayedMissionVO().OrthellePlayedStatus.missionVOPlayed);
    EXPECT_FALSE(audio.PlayedMissionVO().KestamirPlayedStatus.missionVOPlayed);
    audio.SetMissionVOAsPlayed(4);
    EXPECT_TRUE(audio.CurrentLevelVOPlayed());
    audio.SetMissionVOAsPlayed(0);
    EXPECT_FALSE(audio.CurrentLevelVOPlayed());
    EXPECT_TRUE(audio.PlayedMissionVO().HalvekPlayedStatus.missionVOPlayed);
    // An index outside the heroes throws instead of marking a neighbouring flag; 0 and 4 above are
    // accepted.
    EXPECT_THROW(audio.SetMissionVOAsPlayed(6), std::out_of_range);
    EXPECT_THROW(audio.SetMissionVOAsPlayed(-1), std::out_of_range);
}

class LocalizationTest : public FrameworkFixture {
protected:
    // Builds a source whose order matters: English comes first and is therefore the fallback,
    // German is offered without a region, and French is added but disabled by the last argument.
    Engine::GameObject& Source() {
        Engine::GameObject& object = world.CreateGameObject("Language Source");
        auto& source = object.AddComponent<Engine::LanguageSource>();
        source.AddLanguage("English", "en-US");
        source.AddLanguage("German", "de");
        source.AddLanguage("French", "fr-FR", false);
        return object;
    }
    Engine::LocalizationPackage& Package() { return Engine::LocalizationPackage::Get(); }
};

TEST_F(LocalizationTest, TheDeviceLanguageIsChosenWithoutItsRegionWhenOnlyThatIsOffered) {
    Build();
    // The locale is set before the source is handed over, because SetLanguageSource picks the
    // language during the call. No "de-AT" is offered, so the plain "de" is taken.
    world.GetApplication().deviceLocale = "de_AT";
    Engine::GameObject& source = Source();
    app->LocalizationManager()->SetLanguageSource(source);
    EXPECT_EQ(Package().CurrentLanguage(), "German");
    EXPECT_EQ(Package().CurrentLanguageCode(), "de");
    // A language taken from the device is not recorded as a remembered one.
    EXPECT_TRUE(Package().RememberedLanguage().empty());
    // The source object is adopted: it becomes a child of the application's object and so ends up
    // in that object's scene.
    EXPECT_EQ(source.Parent(), &app->GetGameObject());
    EXPECT_EQ(&source.GetScene(), Loaded("ApplicationManager"));
}

TEST_F(LocalizationTest, AnUnofferedLocaleFallsBackToTheFirstEnabledLanguage) {
    Build();
    // French is on the list with this very region, but it is disabled, so the match is passed over
    // and English is used.
    world.GetApplication().deviceLocale = "fr_FR";
    app->LocalizationManager()->SetLanguageSource(Source());
    EXPECT_EQ(Package().CurrentLanguage(), "English");
    EXPECT_EQ(Package().CurrentLanguageCode(), "en-US");
}

TEST_F(LocalizationTest, RegainingFocusReappliesTheLocaleAndFocusBeforeTheSourceDoesNothing) {
    Build();
    world.Step();
    world.GetApplication().deviceLocale = "de_DE";
    // Focus is lost first so that the next call is a real regain. No source has been set yet, and
    // the language must simply stay empty.
    world.SetApplicationFocus(false);
    world.SetApplicationFocus(true);
    EXPECT_TRUE(Package().CurrentLanguage().empty());
    app->LocalizationManager()->SetLanguageSource(Source());
    EXPECT_EQ(Package().CurrentLanguage(), "German");
    world.GetApplication().deviceLocale = "en_US";
    // Neither the changed locale nor the loss of focus switches the language; only the regain
    // below does. There "en_US" finds "en-US" despite the different separator.
    world.SetApplicationFocus(false);
    EXPECT_EQ(Package().CurrentLanguage(), "German");
    world.SetApplicationFocus(true);
    EXPECT_EQ(Package().CurrentLanguage(), "English");
}

// An Android device as the expansion-file downloader sees it.
class FakeDevice final : public Engine::ExpansionDownloader::Platform {
public:
    // A test flips this between frames to make the expansion file arrive.
    bool mainFilePresent = true;
    bool IsAndroid() const override { return true; }
    bool IsExternalStorageAvailable() const override { return true; }
    std::string ExternalStorageDirectory() const override { return "/sdcard"; }
    std::string PackageName() const override { return "com.quorvex.velmora"; }
    int VersionCode() const override { return 7; }
    bool FileExists(const std::string& path) const override {
        // The path is made of the storage directory, the package name and the version code 7, and
        // only an exact match counts as present. Changing one of those values above means changing
        // this string as well.
        return mainFilePresent && path == "/sdcard/Android/obb/com.quorvex.velmora/main.7.com.quorvex.velmora.obb";
    }
    void StartDownloadActivity() override { ++activities; }
    int activities = 0;
};

class ExpansionFileTest : public FrameworkFixture {
protected:
    // Shared with the downloader, so the test can still change the device after handing it over.
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
};

TEST_F(ExpansionFileTest, WithTheFilePresentTheRoutineFinishesOnItsSecondStepAndShowsLoading) {
    // The device and the platform are set before Build, so the start-up code meets an Android
    // device from its first frame.
    Engine::ExpansionDownloader::Instance().SetPlatform(device);
    world.GetApplication().platform = Engine::RuntimePlatform::Android;
    Build();
    App::Download::DownloadManager& download = *app->DownloadManager();
    // The frames are counted one by one: the first creates the downloader and the loading camera,
    // the second finds the file and completes, and the third has removed the camera.
    world.Step();
    ASSERT_NE(download.Downloader(), nullptr);
    EXPECT_FALSE(download.IsDownloadComplete);
    EXPECT_NE(world.Find("Loading Camera"), nullptr);
    world.Step();
    EXPECT_TRUE(download.IsDownloadComplete);
    // A file that is already there must not cause a download request.
    EXPECT_EQ(Engine::ExpansionDownloader::Instance().FetchRequests(), 0);
    EXPECT_EQ(Engine::Log::Count("OBB: FinishedLoading"), 1u);
    EXPECT_TRUE(app->UIManager()->LoadingStatus()->IsLoadingOrShowing());
    world.Step();
    EXPECT_EQ(world.Find("Loading Camera"), nullptr);
    ASSERT_TRUE(RunUntilBegun("Level0"));
}

TEST_F(ExpansionFileTest, AMissingFileIsFetchedOnceUntilItArrives) {
    device->mainFilePresent = false;
    Engine::ExpansionDownloader::Instance().SetPlatform(device);
    world.GetApplication().platform = Engine::RuntimePlatform::Android;
    Build();
    // Ten frames without the file still lead to a single request, so waiting does not ask again
    // each frame.
    world.RunFrames(10);
    EXPECT_EQ(Engine::ExpansionDownloader::Instance().FetchRequests(), 1);
    EXPECT_FALSE(app->DownloadManager()->IsDownloadComplete);
    device->mainFilePresent = true;
    // The routine keeps looking for the file while it waits, and its arrival alone completes the
    // step; the request count stays at 1.
    world.RunFrames(3);
    EXPECT_TRUE(app->DownloadManager()->IsDownloadComplete);
    EXPECT_EQ(Engine::ExpansionDownloader::Instance().FetchRequests(), 1);
    ASSERT_TRUE(RunUntilBegun("Level0"));
}

TEST_F(ExpansionFileTest, OffAndroidLoadingIsRequestedDuringOnStart) {
    Build();
    // One step is enough here, where the Android path needs more: no downloader is created and the
    // download counts as complete at once.
    world.Step();
    EXPECT_EQ(app->DownloadManager()->Downloader(), nullptr);
    EXPECT_TRUE(app->DownloadManager()->IsDownloadComplete);
    EXPECT_EQ(world.Find("Loading Camera"), nullptr);
}

}  // namespace
}  // namespace FrameworkTest
