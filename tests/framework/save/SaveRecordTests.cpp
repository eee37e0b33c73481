// Preferences and the save records: shared preference objects and their store forms, the top-five
// insertion and the unlock rule, the XML forms, hostile stored texts, and a second run that reads
// what the first one wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "framework/save/GameSaveData.h"
#include "framework/save/PreferencesManager.h"
#include "framework/save/SaveXml.h"
#include "tests/framework/app/FrameworkFixture.h"
#include "tests/engine/support/TempPath.h"

namespace FrameworkTest {
namespace {

using App::Game::Scoring::FinalSaveData;
using App::Game::Scoring::GameSaveData;
using App::Game::Scoring::SaveLocation;
using App::Game::Scoring::SaveXml;
using App::Game::Scoring::UnlockedSuitData;
using App::Preferences::Preference;

// Gives the tests both sides of a preference: the shared objects handed out by the manager, and
// the raw store beneath them. Store() asks the world anew on each call, so it also follows a store
// swapped in by a test.
class PreferencesTest : public FrameworkFixture {
protected:
    void SetUp() override { Build({.games = 1}); }
    App::Preferences::PreferencesManager& Preferences() { return *app->PreferencesManager(); }
    Engine::PreferenceStore& Store() { return world.GetPreferences(); }
};

// Both spellings lead to one object, so a second request cannot bring its own default: lower still
// reads true, the default given with the first request, although its own call passed false. The
// object's name is the lower-case form behind the application's prefix.
TEST_F(PreferencesTest, NamesAreCaseInsensitiveAndTheFirstRequestFixesTheDefault) {
    auto& upper = Preferences().GetPreference<bool>("Varnhold.BootUp", true);
    auto& lower = Preferences().GetPreference<bool>("varnhold.bootup", false);
    EXPECT_EQ(&upper, &lower);
    EXPECT_TRUE(lower.Value());
    EXPECT_EQ(upper.Name(), "DefaultCompany.Velmora.varnhold.bootup");
    // Nothing is written until a value is set.
    EXPECT_FALSE(Store().HasKey(upper.Name()));
    // The type is fixed by the first request as well. The name in capitals finds the existing bool
    // preference, and asking for it as int throws instead of creating a second entry.
    EXPECT_THROW(Preferences().GetPreference<int>("VARNHOLD.BOOTUP", 3), std::bad_cast);
}

TEST_F(PreferencesTest, BooleansAreStoredAsOneOrZeroAndReadTrueOnlyForOne) {
    const std::string key = Preference::KeyFor("flag.two");
    // The 2 has to be in the store before the first request. A stored value wins over the default
    // of true, and since 2 is not 1 it reads as false.
    Store().SetInt(key, 2);
    auto& two = Preferences().GetPreference<bool>("Flag.Two", true);
    EXPECT_FALSE(two.Value());
    two.SetValue(true);
    // The fallback of -1 tells a missing key from a stored 0, which matters for the false case
    // below.
    EXPECT_EQ(Store().GetInt(key, -1), 1);
    two.SetValue(false);
    EXPECT_EQ(Store().GetInt(key, -1), 0);
}

// Reset acts on the store and leaves the shared object's value alone. The later request passes a
// default of 1.0 and still gets 0.25, because the name already has an object. The values used are
// exact in binary, so plain equality holds for the floats.
TEST_F(PreferencesTest, ResetRemovesTheKeyButKeepsTheCachedValue) {
    auto& volume = Preferences().GetPreference<float>("Volume", 0.5f);
    volume.SetValue(0.25f);
    EXPECT_EQ(Store().GetFloat(volume.Name(), -1.0f), 0.25f);
    volume.Reset();
    EXPECT_FALSE(Store().HasKey(volume.Name()));
    EXPECT_EQ(Preferences().GetPreference<float>("volume", 1.0f).Value(), 0.25f);
}

TEST_F(PreferencesTest, TheStoreIsFlushedWhenTheApplicationPauses) {
    const auto file = EngineTest::UniqueTempPath("prefs-pause-test.txt");
    // A file already lying under this path would make the first existence check below fail before
    // anything was tested.
    std::filesystem::remove(file);
    // The file-backed store goes in after Build and before the counter is requested, so the value
    // set next belongs to this store.
    world.SetPreferences(std::make_unique<Engine::PreferenceStore>(file));
    Preferences().GetPreference<int>("Counter", 0).SetValue(7);
    EXPECT_FALSE(std::filesystem::exists(file));
    // Three steps separate the possible causes of a write: setting a value leaves the file absent,
    // the call with false leaves it absent, and the call with true creates it.
    world.SetApplicationPause(false);
    EXPECT_FALSE(std::filesystem::exists(file));
    world.SetApplicationPause(true);
    EXPECT_TRUE(std::filesystem::exists(file));
    // A second store opened on the path reads what reached the disk, not what the world's store
    // holds in memory. KeyFor("counter") matches the preference requested as "Counter" because
    // keys are lower case.
    EXPECT_EQ(Engine::PreferenceStore(file).GetInt(Preference::KeyFor("counter"), 0), 7);
    std::filesystem::remove(file);
}

// Fixes two unlock thresholds so the tests can choose scores on either side of them: 1000 for
// Orthelle and 50 for Thalvor. Tests that use other locations do not depend on a known threshold.
class SaveDataTest : public FrameworkFixture {
protected:
    void SetUp() override {
        Build({.games = 1, .configure = [](App::ApplicationManager& application) {
                   auto& thresholds = application.ScoringManager()->GameSaveDataTracker.unlockScoreValues;
                   thresholds.OrthelleUnlockValue = 1000;
                   thresholds.ThalvorUnlockValue = 50;
               }});
    }
    GameSaveData& Save() { return app->ScoringManager()->GameSaveDataTracker; }
    // Returns a copy, so a table read earlier does not change with later insertions. The pointer
    // is dereferenced unchecked: pass one of the six valid locations, since any value past them
    // yields null.
    std::vector<int> Table(SaveLocation location) { return *Save().GetFinalScoreForLevel(location); }
    // Reads the text from the store by its short name; KeyFor adds the prefix. A missing key comes
    // back as an empty string.
    std::string Stored(const char* key) { return world.GetPreferences().GetString(Preference::KeyFor(key)); }
};

// Start-up on an empty store has to create both records itself. The six locations are the enum
// values 0 to 5, and each must already hold a full table of five entries, not an empty list.
TEST_F(SaveDataTest, FirstRunStoresAndLogsSixTablesOfFiveZerosAndNoSuits) {
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Table(static_cast<SaveLocation>(i)), (std::vector<int>{0, 0, 0, 0, 0}));
    const std::string scores = Stored("finalscores");
    EXPECT_TRUE(Engine::Log::Contains(scores));
    // An information message, marked as detail so the transcript can leave it out.
    for (const Engine::LogEntry& entry : Engine::Log::Entries())
        if (entry.text == scores) {
            // Compared by the whole text, so the level and the detail mark are checked on the
            // entry that carries the stored record itself.
            EXPECT_EQ(entry.level, Engine::LogLevel::Info);
            EXPECT_TRUE(entry.detail);
        }
    EXPECT_NE(scores.find("<?xml version=\"1.0\" encoding=\"utf-16\"?>"), std::string::npos);
    EXPECT_NE(scores.find("<ThalvorScoreData>"), std::string::npos);
    EXPECT_NE(scores.find("<Score>0</Score>"), std::string::npos);
    // Pins the order of the lists in the text: Thalvor's comes before Orthelle's.
    EXPECT_LT(scores.find("ThalvorScoreData"), scores.find("OrthelleScoreData"));
    EXPECT_NE(Stored("suitdata").find("<UnlockComplete>false</UnlockComplete>"), std::string::npos);
}

// One insertion into a prepared table: the table before, the score offered, and the table expected
// after it.
struct InsertCase {
    std::vector<int> before;
    int score;
    std::vector<int> after;
    // The place the score took (1 the best), none when it took none.
    std::optional<int> place;
};

// The rows cover ties and the edges of the table. A score equal to others goes behind them: 500
// into 900, 500, 500, 0, 0 takes place 4. Against a full table ending in 500, another 500 takes no
// place while 501 takes the fifth. A score of -5 does not displace a padding zero.
TEST_F(SaveDataTest, ScoresGoIntoTheDescendingTableAndTheLowestDropsOut) {
    const InsertCase cases[] = {
        {{0, 0, 0, 0, 0}, 100, {100, 0, 0, 0, 0}, 1},
        {{900, 500, 500, 0, 0}, 500, {900, 500, 500, 500, 0}, 4},
        {{900, 800, 700, 600, 500}, 400, {900, 800, 700, 600, 500}, std::nullopt},
        {{900, 800, 700, 600, 500}, 1000, {1000, 900, 800, 700, 600}, 1},
        {{900, 800, 700, 600, 500}, 501, {900, 800, 700, 600, 501}, 5},
        {{900, 800, 700, 600, 500}, 500, {900, 800, 700, 600, 500}, std::nullopt},
        {{0, 0, 0, 0, 0}, -5, {0, 0, 0, 0, 0}, std::nullopt},
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.score);
        // The getter hands out a pointer to const, and casting that away gives access to the live
        // table. Each row then starts from its own contents, not from what the previous row left.
        auto& list = *const_cast<std::vector<int>*>(Save().GetFinalScoreForLevel(SaveLocation::Halvek));
        list = c.before;
        EXPECT_EQ(Save().CheckToSaveScore(SaveLocation::Halvek, c.score), c.place);
        EXPECT_EQ(Table(SaveLocation::Halvek), c.after);
    }
    // Value 6 is the first one past the valid locations. Asking for its table gives null, and
    // offering it a score gives no place instead of an exception.
    EXPECT_EQ(Save().GetFinalScoreForLevel(static_cast<SaveLocation>(6)), nullptr);
    EXPECT_EQ(Save().CheckToSaveScore(static_cast<SaveLocation>(6), 10), std::nullopt);
}

// The suit's state decides only whether it becomes due; the score enters the table either way.
TEST_F(SaveDataTest, AScoreEntersTheTopFiveAndIsSavedWhateverTheSuitsState) {
    // The order of the cases matters, because the arrange steps build on one another within a
    // single fixture: the suit goes from locked to due to unlocked, and finally all suits are
    // unlocked together.
    struct Case {
        const char* suit;
        std::function<void()> arrange;  // each case moves the suit on from the one before
        bool due, unlocked;
    };
    const Case cases[] = {
        {"locked", [] {}, false, false},
        {"due", [&] { Save().CheckToSaveScore(SaveLocation::Orthelle, 5000); }, true, false},
        {"unlocked", [&] { Save().UnLockSuitComplete(SaveLocation::Orthelle); }, true, true},
        {"every suit unlocked", [&] { Save().UnlockAllSuits(); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suit);
        c.arrange();
        // The state is checked before any score is offered. In the first case the 1200 offered
        // below is itself over the threshold of 1000, so the suit would no longer count as locked
        // afterwards.
        ASSERT_EQ(Save().ReturnDoUnlockSuitStatus(SaveLocation::Orthelle), c.due);
        ASSERT_EQ(Save().ReturnSuitStatus(SaveLocation::Orthelle), c.unlocked);
        auto& list = *const_cast<std::vector<int>*>(Save().GetFinalScoreForLevel(SaveLocation::Orthelle));
        // Resets the table for each case. From 5000, 900, 800, 0, 0 the 1200 gives 5000, 1200,
        // 900, 800, 0, and the 850 then gives 5000, 1200, 900, 850, 800; each insertion pushes out
        // one zero.
        list = {5000, 900, 800, 0, 0};
        Save().CheckToSaveScore(SaveLocation::Orthelle, 1200);
        Save().CheckToSaveScore(SaveLocation::Orthelle, 850);
        EXPECT_EQ(Table(SaveLocation::Orthelle), (std::vector<int>{5000, 1200, 900, 850, 800}));
        Save().SaveScores();
        const std::string stored = Stored("finalscores");
        EXPECT_NE(stored.find("<Score>1200</Score>"), std::string::npos);
        EXPECT_NE(stored.find("<Score>850</Score>"), std::string::npos);
    }
}

// The threshold must be exceeded, not just reached: 1000 leaves the suit locked and 1001 makes it
// due. Due and unlocked are separate flags, so the suit is due while its UnlockComplete is still
// false, until UnLockSuitComplete is called.
TEST_F(SaveDataTest, ASuitBecomesDueAboveItsThresholdOnceAndIsWrittenAtOnce) {
    Save().CheckToSaveScore(SaveLocation::Orthelle, 1000);
    EXPECT_FALSE(Save().ReturnDoUnlockSuitStatus(SaveLocation::Orthelle));
    Engine::Log::Clear();
    Save().CheckToSaveScore(SaveLocation::Orthelle, 1001);
    EXPECT_TRUE(Save().ReturnDoUnlockSuitStatus(SaveLocation::Orthelle));
    EXPECT_FALSE(Save().ReturnSuitStatus(SaveLocation::Orthelle));
    // Read without a call to SaveScores, so the record can only have been written by
    // CheckToSaveScore itself.
    EXPECT_NE(Stored("suitdata").find("<OrthelleUnlockStatus><UnlockComplete>false</UnlockComplete><DoUnlock>true</DoUnlock>"),
              std::string::npos);
    // Emptying the log here leaves only what the next score causes. That score is over the
    // threshold again, but the suit is already due, so no line about an unlock status may appear.
    Engine::Log::Clear();
    Save().CheckToSaveScore(SaveLocation::Orthelle, 2000);
    for (const std::string& line : Engine::Log::Lines())
        EXPECT_EQ(line.find("UnlockStatus"), std::string::npos) << "a due suit is written once";
    Save().UnLockSuitComplete(SaveLocation::Orthelle);
    EXPECT_TRUE(Save().ReturnSuitStatus(SaveLocation::Orthelle));
    // The two calls treat an unknown location differently: completing an unlock throws, while
    // asking for the unlock score answers 0.
    EXPECT_THROW(Save().UnLockSuitComplete(static_cast<SaveLocation>(9)), std::out_of_range);
    EXPECT_EQ(Save().ReturnSuitUnlockScore(SaveLocation::Thalvor), 50);
    EXPECT_EQ(Save().ReturnSuitUnlockScore(static_cast<SaveLocation>(9)), 0);
}

// What a score earns is on disk before the call returns, whatever becomes of the run afterwards; a
// score that enters no table writes nothing.
TEST_F(SaveDataTest, ARecordedScoreAndADueUnlockAreInThePreferenceFileAtOnce) {
    const auto file = EngineTest::UniqueTempPath("prefs-record-test.txt");
    std::filesystem::remove(file);
    // The new store starts without any records, although the tables are already loaded in memory.
    // That is why suitdata can be expected to be empty until an unlock writes it.
    world.SetPreferences(std::make_unique<Engine::PreferenceStore>(file));
    // Opens a fresh store on the file at every call, so each check sees the disk as it is at that
    // moment.
    const auto onDisk = [&](const char* key) { return Engine::PreferenceStore(file).GetString(Preference::KeyFor(key)); };
    // Stays under Thalvor's threshold of 50: the score enters the table and is written, but no
    // suit record is. The 60 further down crosses the threshold and causes both writes.
    Save().CheckToSaveScore(SaveLocation::Thalvor, 40);
    EXPECT_NE(onDisk("finalscores").find("<ThalvorScoreData><Score>40</Score>"), std::string::npos);
    EXPECT_EQ(onDisk("suitdata"), "");
    Save().CheckToSaveScore(SaveLocation::Thalvor, 60);
    EXPECT_NE(onDisk("finalscores").find("<ThalvorScoreData><Score>60</Score><Score>40</Score>"), std::string::npos);
    EXPECT_NE(onDisk("suitdata").find("<ThalvorUnlockStatus><UnlockComplete>false</UnlockComplete><DoUnlock>true</DoUnlock>"),
              std::string::npos);
    // With the file gone, any later write would bring it back. The -1 ranks below every entry of
    // 60, 40, 0, 0, 0, so nothing is saved and the file must stay absent.
    std::filesystem::remove(file);
    Save().CheckToSaveScore(SaveLocation::Thalvor, -1);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Before a load the tables are empty lists, not five zeros, though the getter still returns a
// valid pointer. A score of 500 is far over the threshold of 1, yet it neither enters the table
// nor makes the suit due.
TEST(GameSaveDataTest, NothingHappensBeforeTheRecordsAreLoaded) {
    GameSaveData data;
    data.unlockScoreValues.KestamirUnlockValue = 1;
    data.CheckToSaveScore(SaveLocation::Kestamir, 500);
    EXPECT_EQ(data.GetFinalScoreForLevel(SaveLocation::Kestamir)->size(), 0u);
    EXPECT_FALSE(data.ReturnDoUnlockSuitStatus(SaveLocation::Kestamir));
    // These two calls have no expectation of their own; the test passes when a load without an
    // argument and a save without loaded records simply return.
    data.LoadSaveData(nullptr);
    data.SaveScores();
}

TEST(SaveXmlTest, RecordsRoundTripThroughTheirTextForms) {
    FinalSaveData scores;
    scores.FirstLoadSetup();
    // Already five entries in descending order, with the negative one last, so normalising on
    // reading leaves the list as it is and the comparison can be exact.
    scores.ZephranScoreData = {70, 40, 10, 0, -3};
    std::string why;
    auto readScores = SaveXml::ReadFinalSaveData(SaveXml::Write(scores), why);
    ASSERT_TRUE(readScores) << why;
    EXPECT_EQ(readScores->ZephranScoreData, scores.ZephranScoreData);
    UnlockedSuitData suits;
    // Only one of the two flags is set, so a reader or writer that swapped them would be caught by
    // the checks below.
    suits.CorvaneUnlockStatus.DoUnlock = true;
    auto readSuits = SaveXml::ReadUnlockedSuitData(SaveXml::Write(suits), why);
    ASSERT_TRUE(readSuits) << why;
    EXPECT_TRUE(readSuits->CorvaneUnlockStatus.DoUnlock);
    EXPECT_FALSE(readSuits->CorvaneUnlockStatus.UnlockComplete);
}

// Short lists are filled with zeros, long ones cut to five, and the result sorted. Halvek's seven
// scores in ascending order show that the largest survive: keeping the first five as they stand
// would give 5, 4, 3, 2, 1 instead of 7, 6, 5, 4, 3. An empty element counts as an empty list.
TEST(SaveXmlTest, ListsOfAnotherLengthAreNormalisedToFiveDescending) {
    const std::string text =
        "<FinalSaveData><ThalvorScoreData><Score>5</Score><Score>90</Score></ThalvorScoreData>"
        "<CorvaneScoreData/><HalvekScoreData><Score>1</Score><Score>2</Score><Score>3</Score><Score>4</Score>"
        "<Score>5</Score><Score>6</Score><Score>7</Score></HalvekScoreData><ZephranScoreData/><KestamirScoreData/>"
        "<OrthelleScoreData/></FinalSaveData>";
    std::string why;
    auto data = SaveXml::ReadFinalSaveData(text, why);
    ASSERT_TRUE(data) << why;
    EXPECT_EQ(data->ThalvorScoreData, (std::vector<int>{90, 5, 0, 0, 0}));
    EXPECT_EQ(data->CorvaneScoreData, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(data->HalvekScoreData, (std::vector<int>{7, 6, 5, 4, 3}));
}

// A negative score sorts below the zero padding, so the table is descending and reads the same after
// it is written back.
TEST(SaveXmlTest, ANegativeScoreEndsBelowThePaddingAndAWriteBackChangesNothing) {
    // Thalvor's -5 and 12 get three zeros and are then sorted, which puts -5 in the last place.
    // Corvane's score is the smallest 32-bit integer, so the lower limit itself must be accepted.
    const std::string text =
        "<FinalSaveData><ThalvorScoreData><Score>-5</Score><Score>12</Score></ThalvorScoreData><CorvaneScoreData>"
        "<Score>-2147483648</Score></CorvaneScoreData><HalvekScoreData/><ZephranScoreData/><KestamirScoreData/>"
        "<OrthelleScoreData/></FinalSaveData>";
    std::string why;
    auto data = SaveXml::ReadFinalSaveData(text, why);
    ASSERT_TRUE(data) << why;
    EXPECT_EQ(data->ThalvorScoreData, (std::vector<int>{12, 0, 0, 0, -5}));
    EXPECT_EQ(data->CorvaneScoreData, (std::vector<int>{0, 0, 0, 0, INT_MIN}));
    // After one read the list has five sorted entries, so a second read finds nothing to change
    // and both written texts must be identical.
    const std::string written = SaveXml::Write(*data);
    auto again = SaveXml::ReadFinalSaveData(written, why);
    ASSERT_TRUE(again) << why;
    EXPECT_EQ(SaveXml::Write(*again), written);
}

// Forms of today's records that stay readable: the writer's own, and the indented stored form with
// its namespace attributes and comment-free whitespace between elements.
TEST(SaveXmlTest, TheWrittenAndTheIndentedStoredFormsRead) {
    // The declaration, the line breaks of two characters and the namespace attributes on the root
    // are all features the reader has to accept, although it refuses much else.
    const std::string indented =
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n"
        "<UnlockedSuitData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\r\n";
    std::string suits = indented;
    // Only Halvek gets a true DoUnlock. Checking that Halvek's is true and Thalvor's false shows
    // that each flag lands in the record of its own name.
    for (const char* hero : {"Thalvor", "Corvane", "Halvek", "Zephran", "Kestamir", "Orthelle"})
        suits += std::string("  <") + hero + "UnlockStatus>\r\n    <UnlockComplete>false</UnlockComplete>\r\n"
                 "    <DoUnlock>" + (hero == std::string("Halvek") ? "true" : "false") + "</DoUnlock>\r\n  </" + hero +
                 "UnlockStatus>\r\n";
    suits += "</UnlockedSuitData>";
    std::string why;
    auto read = SaveXml::ReadUnlockedSuitData(suits, why);
    ASSERT_TRUE(read) << why;
    EXPECT_TRUE(read->HalvekUnlockStatus.DoUnlock);
    EXPECT_FALSE(read->ThalvorUnlockStatus.DoUnlock);
    EXPECT_EQ(SaveXml::ReadUnlockedSuitData(SaveXml::Write(*read), why).has_value(), true) << why;
}

// One text that must be refused, and the exact reason the reader has to give for it.
struct StrictCase {
    const char* name;
    std::string text;
    std::string why;
};

// Builds a score record that is valid except for what the caller puts in: thalvor goes unescaped
// inside the first list, and rest goes after the sixth list, just before the root closes. The
// other five lists are empty, which the reader accepts.
std::string Scores(const std::string& thalvor, const std::string& rest = "") {
    return "<FinalSaveData><ThalvorScoreData>" + thalvor +
           "</ThalvorScoreData><CorvaneScoreData/><HalvekScoreData/><ZephranScoreData/><KestamirScoreData/>"
           "<OrthelleScoreData/>" + rest + "</FinalSaveData>";
}

// The same scheme for the suit record: thalvor fills the first suit's element, rest follows the
// last one, and the other five suits carry two valid false flags.
std::string Suits(const std::string& thalvor, const std::string& rest = "") {
    std::string text = "<UnlockedSuitData><ThalvorUnlockStatus>" + thalvor + "</ThalvorUnlockStatus>";
    for (const char* hero : {"Corvane", "Halvek", "Zephran", "Kestamir", "Orthelle"})
        text += std::string("<") + hero + "UnlockStatus><UnlockComplete>false</UnlockComplete><DoUnlock>false</DoUnlock></" +
                hero + "UnlockStatus>";
    return text + rest + "</UnlockedSuitData>";
}

// A complete, valid pair of flags. Cases add one thing to it, so that the addition alone is the
// reason for the refusal.
const std::string Flags = "<UnlockComplete>false</UnlockComplete><DoUnlock>true</DoUnlock>";
const std::string NotAnInteger = "a score of ThalvorScoreData is not a 32-bit integer";
const std::string NotAFlag = "the flags of ThalvorUnlockStatus are not true or false";

// Everything here is refused: the writer never produces it.
TEST(SaveXmlTest, RefusesWhatTheWriterNeverWrites) {
    std::string why;
    // Shows first that both builders give readable texts when filled with valid content; otherwise
    // every case below could fail because of the frame around it. A plain -5 is accepted here, in
    // contrast to the signed and padded forms that follow.
    ASSERT_TRUE(SaveXml::ReadFinalSaveData(Scores("<Score>-5</Score>"), why)) << why;
    ASSERT_TRUE(SaveXml::ReadUnlockedSuitData(Suits(Flags), why)) << why;
    // Numbers are accepted only in the form the writer would give them, so 007, +5 and -0 are
    // refused although they have a clear value. 2147483648 is one more than the largest 32-bit
    // integer. The reference &#53; stands for the digit 5 in XML and is refused all the same.
    const StrictCase scoreCases[] = {
        {"plus minus", Scores("<Score>+-5</Score>"), NotAnInteger},
        {"plus", Scores("<Score>+5</Score>"), NotAnInteger},
        {"leading zeros", Scores("<Score>007</Score>"), NotAnInteger},
        {"negative zero", Scores("<Score>-0</Score>"), NotAnInteger},
        {"spaces", Scores("<Score> 5 </Score>"), NotAnInteger},
        {"empty", Scores("<Score></Score>"), NotAnInteger},
        {"too big", Scores("<Score>2147483648</Score>"), NotAnInteger},
        {"character reference", Scores("<Score>&#53;</Score>"), NotAnInteger},
        {"entity reference", Scores("<Score>&amp;</Score>"), NotAnInteger},
        {"element inside", Scores("<Score><b>5</b></Score>"), NotAnInteger},
        {"CDATA", Scores("<Score><![CDATA[5]]></Score>"), "the text carries a CDATA section"},
        {"comment in a score", Scores("<Score>5<!-- x -->6</Score>"), "the text carries a comment"},
        {"comment between", Scores("<!-- x --><Score>5</Score>"), "the text carries a comment"},
        {"instruction", Scores("<?x y?>"), "the text carries a processing instruction or declaration inside"},
        {"other element in a list", Scores("<Count>5</Count>"),
         "the list ThalvorScoreData holds something besides Score elements"},
        {"text in a list", Scores("5"), "the list ThalvorScoreData holds something besides Score elements"},
        {"duplicated list", Scores("<Score>5</Score>", "<ThalvorScoreData><Score>9</Score></ThalvorScoreData>"),
         "ThalvorScoreData appears more than once"},
        {"unknown list", Scores("", "<ExtraScoreData/>"), "unknown element ExtraScoreData in FinalSaveData"},
        {"text in the root", Scores("", "stray"), "stray text in FinalSaveData"},
        {"second root", Scores("<Score>5</Score>") + Scores("<Score>9</Score>"), "the text has more than one root element"},
        {"comment after the root", Scores("") + "<!-- x -->", "the text carries something besides its root element"},
        {"declaration after a comment", "<!-- x --><?xml version=\"1.0\"?>" + Scores(""),
         "the text carries something besides its root element"},
        {"text after the root", Scores("") + "tail", "the text carries something besides its root element"},
    };
    for (const StrictCase& c : scoreCases) {
        EXPECT_FALSE(SaveXml::ReadFinalSaveData(c.text, why)) << c.name;
        // The same string is reused for all cases, so every refusal has to set its own reason; one
        // left over from the case before would not match.
        EXPECT_EQ(why, c.why) << c.name;
    }
    // Flags are just as strict: only the exact words true and false count. Neither 1, a capital
    // letter, a leading space nor a character reference that spells out true will do, and both
    // flags must be present exactly once.
    const StrictCase suitCases[] = {
        {"one", Suits("<UnlockComplete>1</UnlockComplete><DoUnlock>true</DoUnlock>"), NotAFlag},
        {"spaced", Suits("<UnlockComplete> true</UnlockComplete><DoUnlock>true</DoUnlock>"), NotAFlag},
        {"capitalised", Suits("<UnlockComplete>True</UnlockComplete><DoUnlock>true</DoUnlock>"), NotAFlag},
        {"reference", Suits("<UnlockComplete>&#116;rue</UnlockComplete><DoUnlock>true</DoUnlock>"), NotAFlag},
        {"duplicated flag", Suits(Flags + "<DoUnlock>false</DoUnlock>"), "DoUnlock appears more than once"},
        {"missing flag", Suits("<DoUnlock>true</DoUnlock>"), "UnlockComplete is missing"},
        {"unknown flag", Suits(Flags + "<Owned>true</Owned>"), "unknown element Owned in ThalvorUnlockStatus"},
        {"duplicated record", Suits(Flags, "<ThalvorUnlockStatus>" + Flags + "</ThalvorUnlockStatus>"),
         "ThalvorUnlockStatus appears more than once"},
        {"CDATA", Suits("<UnlockComplete><![CDATA[true]]></UnlockComplete><DoUnlock>true</DoUnlock>"),
         "the text carries a CDATA section"},
    };
    for (const StrictCase& c : suitCases) {
        EXPECT_FALSE(SaveXml::ReadUnlockedSuitData(c.text, why)) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }
}

// Stored texts that start-up must survive: each is logged, kept aside and replaced.
struct HostileCase {
    const char* name;
    std::string scores;
    std::string suits;
};

// Well-formed XML that consists almost wholly of white space and holds none of the six lists.
std::string Huge() { return "<FinalSaveData>" + std::string(70000, ' ') + "</FinalSaveData>"; }

// Each row damages both records at once. Some texts are not XML at all; others are well-formed but
// carry the other record's root, lack some of the lists or suits, or hold values out of range. The
// entities row declares nested entities and an external document type.
const HostileCase HostileCases[] = {
    {"not xml", "this is not xml <<<", "{\"suits\": true}"},
    {"wrong root", "<UnlockedSuitData/>", "<FinalSaveData/>"},
    {"missing lists", "<FinalSaveData><ThalvorScoreData/></FinalSaveData>",
     "<UnlockedSuitData><ThalvorUnlockStatus><UnlockComplete>true</UnlockComplete><DoUnlock>true</DoUnlock>"
     "</ThalvorUnlockStatus></UnlockedSuitData>"},
    {"entities",
     "<?xml version=\"1.0\"?><!DOCTYPE lol [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
     "<FinalSaveData><ThalvorScoreData><Score>&b;</Score></ThalvorScoreData></FinalSaveData>",
     "<!DOCTYPE x SYSTEM \"file:///etc/passwd\"><UnlockedSuitData/>"},
    {"bad values",
     "<FinalSaveData><ThalvorScoreData><Score>99999999999</Score></ThalvorScoreData><CorvaneScoreData/>"
     "<HalvekScoreData/><ZephranScoreData/><KestamirScoreData/><OrthelleScoreData/></FinalSaveData>",
     "<UnlockedSuitData><ThalvorUnlockStatus><UnlockComplete>yes</UnlockComplete><DoUnlock>no</DoUnlock>"
     "</ThalvorUnlockStatus></UnlockedSuitData>"},
    {"huge", Huge(), "<UnlockedSuitData>" + std::string(70000, 'x') + "</UnlockedSuitData>"},
};

// Adds no set-up that builds the application, because the damaged texts have to be in the store
// before start-up reads them; the test body calls Build itself.
class HostileSaveTest : public FrameworkFixture, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileSaveTest, DamagedTextsAreKeptAsideAndStartUpGoesOn) {
    const HostileCase& c = GetParam();
    // Planted before Build, since the records are read while the application is being built.
    world.GetPreferences().SetString(Preference::KeyFor("finalscores"), c.scores);
    world.GetPreferences().SetString(Preference::KeyFor("suitdata"), c.suits);
    Build({.games = 1});
    GameSaveData& save = app->ScoringManager()->GameSaveDataTracker;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(*save.GetFinalScoreForLevel(static_cast<SaveLocation>(i)), (std::vector<int>{0, 0, 0, 0, 0}));
    // The "missing lists" row stores Thalvor's suit as unlocked. It must still read as locked: a
    // record that is refused is replaced as a whole, and no readable part of it is carried over.
    EXPECT_FALSE(save.ReturnSuitStatus(SaveLocation::Thalvor));
    EXPECT_EQ(world.GetPreferences().GetString(Preference::KeyFor("finalscores.damaged")), c.scores);
    EXPECT_EQ(world.GetPreferences().GetString(Preference::KeyFor("suitdata.damaged")), c.suits);
    // The damaged text now lies under its own key, and the original key must already hold the
    // fresh tables, so the next start finds a readable record.
    EXPECT_EQ(world.GetPreferences().GetString(Preference::KeyFor("finalscores")), SaveXml::Write(save.GetFinalSaveData()));
    std::size_t reported = 0;
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error))
        reported += line.find("could not be read") != std::string::npos;
    // One error for each of the two records: the damage to one does not hide the report about the
    // other.
    EXPECT_EQ(reported, 2u);
    // Goes past loading to show that the application still reaches its first level with the
    // replaced records.
    ASSERT_TRUE(RunUntilBegun("Level0"));
}

INSTANTIATE_TEST_SUITE_P(StoredTexts, HostileSaveTest, ::testing::ValuesIn(HostileCases),
                         [](const auto& info) {
                             // GoogleTest does not allow spaces in the names of parameterised
                             // tests, so "bad values" becomes "bad_values".
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

// Each damaged text keeps its own copy, up to the bound; past it the oldest copy goes, the others move
// down one number, and the newest is kept last.
TEST(SaveAcrossRunsTest, EachDamagedRecordIsKeptAsideUnderTheNextNumberAndOnlyTheNewestAreKept) {
    // The root element is never closed, so the text stays unreadable whatever number is appended.
    // The number tells the kept copies apart.
    const std::string damaged = "<FinalSaveData>run ";
    const int bound = GameSaveData::MaximumKeptDamagedTexts;
    // Stands in for the preference file between runs: it is copied into each new world and copied
    // back before that world is destroyed.
    Engine::PreferenceStore carried;
    // Makes two runs more than there are places, so the oldest copy is dropped twice and not just
    // once.
    for (int run = 0; run <= bound + 1; ++run) {
        SCOPED_TRACE(run);
        // The fixture is a GoogleTest class whose TestBody is abstract; an empty one makes it
        // possible to create a fresh application by hand several times within one test.
        struct Run : FrameworkFixture {
            void TestBody() override {}
        } fixture;
        // Has to be damaged anew for every run, because the run before replaced the record with a
        // readable one.
        carried.SetString(Preference::KeyFor("finalscores"), damaged + std::to_string(run));
        fixture.world.SetPreferences(std::make_unique<Engine::PreferenceStore>(carried));
        Engine::Log::Clear();
        fixture.Build({.games = 1});
        carried = fixture.world.GetPreferences();
        const auto errors = Engine::Log::Lines(Engine::LogLevel::Error);
        // Only the scores are damaged, so a second error would mean that the suit record or one of
        // the kept copies was reported too.
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        // Runs fill the places in order and then stay at the last one. With a bound of 5, runs 0
        // to 4 would use places 0 to 4, and runs 5 and 6 both place 4. Place 0 has no number in
        // its key.
        const int slot = std::min(run, bound - 1);
        // Named by the key the preference file holds it under.
        const std::string name = Preference::KeyFor("finalscores.damaged" + (slot == 0 ? std::string() : "." + std::to_string(slot)));
        EXPECT_TRUE(errors[0].starts_with("\"" + Preference::KeyFor("finalscores") + "\" could not be read (")) << errors[0];
        EXPECT_NE(errors[0].find("it is kept aside as \"" + name + "\" and the scores start again"), std::string::npos)
            << errors[0];
        EXPECT_TRUE(carried.HasKey(name)) << name;
        // Compares two truth values: the message must mention a removal from run number bound
        // onwards, and must not mention one before that.
        EXPECT_EQ(errors[0].find("the oldest was removed") != std::string::npos, run >= bound) << errors[0];
    }
    // Runs 0 and 1 went.
    for (int n = 0; n < bound; ++n) {
        const std::string name = "finalscores.damaged" + (n == 0 ? std::string() : "." + std::to_string(n));
        // Two removals moved every copy down by two places, so place n holds the text of run n +
        // 2: the unnumbered key ends with "run 2".
        EXPECT_EQ(carried.GetString(Preference::KeyFor(name)), damaged + std::to_string(n + 2));
    }
    EXPECT_FALSE(carried.HasKey(Preference::KeyFor("finalscores.damaged.5")));
}

// A run killed after a score or an unlock was recorded must find it in the file.
TEST(SaveAcrossRunsTest, ScoresAndUnlocksReachTheFileWhenTheyAreWritten) {
    const auto file = EngineTest::UniqueTempPath("prefs-written-at-once.txt");
    std::filesystem::remove(file);
    struct Run : FrameworkFixture {
        void TestBody() override {}
    } fixture;
    // Set before Build, so the application loads from this file-backed store and writes to it from
    // the start.
    fixture.world.SetPreferences(std::make_unique<Engine::PreferenceStore>(file));
    fixture.Build({.games = 1, .configure = [](App::ApplicationManager& application) {
                       application.ScoringManager()->GameSaveDataTracker.unlockScoreValues.KestamirUnlockValue = 10;
                   }});
    GameSaveData& save = fixture.app->ScoringManager()->GameSaveDataTracker;
    // The score of 50 is over the threshold of 10 set above, so this one call both fills the table
    // and makes the suit due.
    save.CheckToSaveScore(SaveLocation::Kestamir, 50);
    std::string why;
    // Read through a separate store and before SaveScores is called, so the unlock must have
    // reached the file through CheckToSaveScore alone.
    auto suits = SaveXml::ReadUnlockedSuitData(Engine::PreferenceStore(file).GetString(Preference::KeyFor("suitdata")), why);
    ASSERT_TRUE(suits) << why;
    EXPECT_TRUE(suits->KestamirUnlockStatus.DoUnlock);
    save.SaveScores();
    auto scores = SaveXml::ReadFinalSaveData(Engine::PreferenceStore(file).GetString(Preference::KeyFor("finalscores")), why);
    ASSERT_TRUE(scores) << why;
    EXPECT_EQ(scores->KestamirScoreData, (std::vector<int>{50, 0, 0, 0, 0}));
    std::filesystem::remove(file);
}

TEST(SaveAcrossRunsTest, ASecondRunOnTheSamePreferenceFileSeesTheFirstRunsScores) {
    const auto file = EngineTest::UniqueTempPath("prefs-two-runs.txt");
    std::filesystem::remove(file);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // Declared inside the loop, so the first run's world and application are gone before the
        // second begins, and the file is the only thing they share.
        struct Run : FrameworkFixture {
            void TestBody() override {}
        } fixture;
        fixture.world.SetPreferences(std::make_unique<Engine::PreferenceStore>(file));
        fixture.Build({.games = 1});
        GameSaveData& save = fixture.app->ScoringManager()->GameSaveDataTracker;
        if (run == 0) {
            save.CheckToSaveScore(SaveLocation::Corvane, 4200);
            save.SaveScores();
            // Writes the store to the file explicitly, so this test does not depend on when the
            // other calls do so.
            fixture.world.GetPreferences().Save();
        } else {
            // The second run adds no score of its own; the 4200 can only have come from the file,
            // followed by the four padding zeros.
            EXPECT_EQ(*save.GetFinalScoreForLevel(SaveLocation::Corvane), (std::vector<int>{4200, 0, 0, 0, 0}));
        }
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace FrameworkTest
