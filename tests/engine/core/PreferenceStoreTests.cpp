/*
 * Checks that typed preferences survive a save and a reload, and that files the store cannot use
 * or replace keep their bytes. The file tests share a fixture that clears the log and makes a new
 * directory. A typical test prepares the file with plain streams, builds a store on it, saves, and
 * then reads back through a second store or as raw bytes. The log is shared state, so a test
 * clears it again where it counts the messages of one later step. The parameterized suites build
 * on the same fixture and feed it file contents, path setups or injected read errors.
 */
#include "engine/core/PreferenceStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/support/FaultyFileCalls.h"
#include "tests/engine/support/OtherUser.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that bytes come back unchanged. A file that cannot be opened gives an empty
// string, so a comparison with non-empty text also proves that the file exists.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Writes straight into the path instead of going through a temporary file, so an existing file
// keeps its inode, owner and permission bits. The stream closes on return, which puts the bytes in
// the file before a store opens it.
void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Matches the path as a substring, so a line that names only a sibling such as the path plus
// ".damaged" counts too. A line that names the path several times still counts once.
std::vector<std::string> ErrorsNaming(const fs::path& file) {
    std::vector<std::string> out;
    for (const auto& line : Log::Lines(LogLevel::Error))
        if (line.find(file.string()) != std::string::npos) out.push_back(line);
    return out;
}

// Each test gets a fresh directory of its own, removed afterwards.
class PreferenceStoreFileTest : public ::testing::Test {
protected:
    // Clears the log first, so that a later check for an empty log speaks about this test and not
    // about the ones run before it in the same process.
    void SetUp() override {
        Log::Clear();
        // The counter tells apart directories made within one process, for example when tests are
        // repeated; the process id in the name tells apart test processes that run side by side.
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterized tests have slashes in their suite and test names. Left in, they would
        // split the directory name into nested paths.
        for (char& c : name)
            if (c == '/') c = '_';
        directory = fs::temp_directory_path() /
                    ("velmora-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
        // A process id can be reused, so a directory left by a run that was killed may already
        // have this name; its contents must not reach the new test.
        fs::remove_all(directory);
        fs::create_directories(directory);
        file = directory / "profile.prefs";
    }
    // Gives the owner full access back before removing, because one test takes write permission
    // away from the directory and its entries could not be deleted otherwise. The error_code
    // overloads keep a failed cleanup from throwing.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(directory, ec);
    }

    fs::path directory;
    fs::path file;
};

TEST_F(PreferenceStoreFileTest, EveryTypeSurvivesARestartBitForBit) {
    // The values sit at the edges of the type: signed zero, a fraction with no exact binary form,
    // the largest and smallest magnitudes, and a subnormal. 16777217 is 2^24 + 1, which a float
    // cannot hold, so the literal is already rounded to 16777216 before it is stored.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1.0f / 3.0f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       16777217.0f};
    const std::vector<int> ints = {0, -1, 42, INT_MAX, INT_MIN};
    {
        // The inner scope destroys the writing store before the next one is built, so the values
        // checked below can come from the file alone.
        PreferenceStore store(file);
        store.SetString("name", "Ada");
        store.SetString("empty", "");
        for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("float" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < ints.size(); ++i) store.SetInt("int" + std::to_string(i), ints[i]);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reloaded(file);
    EXPECT_EQ(reloaded.GetString("name", "x"), "Ada");
    // HasKey separates a stored empty string from an absent key; the default "x" in the next check
    // does the same for the value.
    EXPECT_TRUE(reloaded.HasKey("empty"));
    EXPECT_EQ(reloaded.GetString("empty", "x"), "");
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const float loaded = reloaded.GetFloat("float" + std::to_string(i), 7.0f);
        // Compares bits because == treats -0.0f and 0.0f as equal and would hide a lost sign. The
        // default of 7.0f is not in the list, so a missing key cannot pass either.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
    }
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(reloaded.GetInt("int" + std::to_string(i), 7), ints[i]);
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_FALSE(reloaded.KeptAside().has_value());
    // A successful save must end with the temporary file renamed onto the real one, leaving
    // nothing beside it under that name.
    EXPECT_FALSE(fs::exists(fs::path(file.string() + ".tmp")));
}

TEST_F(PreferenceStoreFileTest, AnyBytesInKeysAndValuesSurviveARestart) {
    // Pairs that a careless escape would merge: a real newline and a backslash followed by 'n', a
    // byte and its written \x form, a trailing backslash.
    const std::vector<std::string> texts = {
        "line\nbreak",  "line\\nbreak", "tab\there",      "\ttab first", "carriage\rreturn", "back\\slash",
        "ends with \\", "\\",           "A",              "\\x41",       std::string("nul\0byte", 8),
        "\x01\x1f\x7f", "Zoë ★ 日本",   "\xff\xfe\x80",   " spaced ",    "",
        "\n",           "s\tkey\tvalue"};
    {
        PreferenceStore store(file);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Each non-empty text serves as a key whose value is the next text in the list, and
            // the last one wraps round to the first: with 18 texts, index 17 gets text 0. Two keys
            // merged by escaping would therefore show up as a wrong value. The empty text is
            // skipped as a key, since the store refuses empty keys, but is still stored as a value
            // on the next line.
            if (!texts[i].empty()) store.SetString(texts[i], texts[(i + 1) % texts.size()]);
            store.SetString("value" + std::to_string(i), texts[i]);
        }
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reloaded(file);
    // Checked before the values, because a damaged file would start the store empty and turn one
    // parse error into a long list of mismatches.
    ASSERT_TRUE(Log::Lines().empty());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i].empty()) {
            EXPECT_TRUE(reloaded.HasKey(texts[i])) << i;
            EXPECT_EQ(reloaded.GetString(texts[i], "missing"), texts[(i + 1) % texts.size()]) << i;
        }
        EXPECT_EQ(reloaded.GetString("value" + std::to_string(i), "missing"), texts[i]) << i;
    }
}

// Runs four stores over one file in turn, each seeing only what the one before it saved: first the
// three keys, then the file without "drop", then the file after DeleteAll.
TEST_F(PreferenceStoreFileTest, DeletionsAreSavedToo) {
    {
        PreferenceStore store(file);
        store.SetInt("keep", 1);
        store.SetInt("drop", 2);
        store.SetString("also", "x");
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store(file);
        store.DeleteKey("drop");
        // Deleting an absent key must do nothing; the empty log at the end of the test shows that
        // it is not reported as an error either.
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("drop"));
        EXPECT_EQ(store.GetInt("drop", -5), -5);
        EXPECT_TRUE(store.HasKey("keep"));
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store(file);
        EXPECT_TRUE(store.HasKey("keep"));
        EXPECT_TRUE(store.HasKey("also"));
        EXPECT_FALSE(store.HasKey("drop"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("keep"));
        EXPECT_FALSE(store.HasKey("also"));
        ASSERT_TRUE(store.Save());
    }
    // An emptied store has to overwrite the old entries when saved. What it writes must also load
    // without complaint, so a file with no entries is valid and not damaged.
    PreferenceStore emptied(file);
    EXPECT_FALSE(emptied.HasKey("keep"));
    EXPECT_FALSE(emptied.HasKey("also"));
    EXPECT_TRUE(Log::Lines().empty());
}

// A key holds one value of one type. Setting "a" as text and then as an integer must leave no text
// entry behind, either in memory or in the file, where a second line with the same key would count
// as damage.
TEST_F(PreferenceStoreFileTest, SettingAnotherTypeReplacesTheValueAndItsType) {
    {
        PreferenceStore store(file);
        store.SetString("a", "text");
        store.SetInt("a", 5);
        store.SetInt("b", 3);
        store.SetFloat("b", 2.5f);
        store.SetFloat("c", 1.5f);
        store.SetString("c", "now text");
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("a", -1), 5);
    // The reload must report the old type as absent: the getter for the replaced type falls back
    // to its default, while the getter for the new type returns the value.
    EXPECT_EQ(store.GetString("a", "default"), "default");
    EXPECT_EQ(store.GetFloat("b", -1.0f), 2.5f);
    EXPECT_EQ(store.GetInt("b", -1), -1);
    EXPECT_EQ(store.GetString("c", "default"), "now text");
    EXPECT_EQ(store.GetFloat("c", -1.0f), -1.0f);
}

// The stored values "12", 12 and 12.0f would all convert cleanly into one another, so a default
// coming back proves that getters compare types and do not convert.
TEST(PreferenceStore, AGetterOfTheWrongTypeReturnsItsDefault) {
    PreferenceStore store;
    store.SetString("text", "12");
    store.SetInt("int", 12);
    store.SetFloat("float", 12.0f);
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetFloat("text", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("float", "d"), "d");
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetInt("absent", -1), -1);
    // A read with the wrong type must not remove or change the entry.
    EXPECT_TRUE(store.HasKey("text"));
}

TEST(PreferenceStore, ADefaultConstructedStoreLivesInMemoryOnly) {
    Log::Clear();
    PreferenceStore store;
    store.SetInt("count", 3);
    // With no file behind it the store has nothing to write, and Save reports success, not
    // failure. Callers can therefore save without first asking whether a file exists.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetInt("count"), 3);
    EXPECT_TRUE(store.File().empty());
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PreferenceStoreFileTest, AMissingFileIsAnEmptyStoreAndSaveCreatesIt) {
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("anything"));
    EXPECT_FALSE(store.KeptAside().has_value());
    EXPECT_TRUE(Log::Lines().empty());
    // Building a store on a missing path must not create the file; only the save further down
    // does.
    EXPECT_FALSE(fs::exists(file));
    store.SetInt("count", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file).GetInt("count"), 1);
}

// Files written by earlier builds must keep loading: this pins the format down independently of the
// writer.
TEST_F(PreferenceStoreFileTest, AHandWrittenFileInTheDocumentedFormatLoads) {
    WriteAll(file,
             "VelmoraPreferences 1\n"
             "s\tname\tAda\\tLovelace\\n\\\\\\x01\n"
             "i\tcount\t-3\n"
             "f\tscale\t0.5\n"
             "f\tthird\t0.33333334\n"
             "f\ttiny\t-1e-45\n"
             "i\tzero\t0\n");
    PreferenceStore store(file);
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_EQ(store.GetString("name"), "Ada\tLovelace\n\\\x01");
    EXPECT_EQ(store.GetInt("count"), -3);
    EXPECT_EQ(store.GetFloat("scale"), 0.5f);
    EXPECT_EQ(store.GetFloat("third"), 1.0f / 3.0f);
    // The smallest subnormal float is about 1.4e-45, and 1e-45 is the shortest text that still
    // rounds to it. The reader has to accept such a value and not take it for an underflow to
    // zero.
    EXPECT_EQ(store.GetFloat("tiny"), -std::numeric_limits<float>::denorm_min());
    // The default of 5 separates a stored zero from a missing key.
    EXPECT_EQ(store.GetInt("zero", 5), 0);
}

// Neither could be read back from the file, so neither is stored.
TEST(PreferenceStore, AnEmptyKeyOrAFloatThatIsNotFiniteIsRefusedAndLogged) {
    Log::Clear();
    PreferenceStore store;
    store.SetFloat("volume", 0.5f);
    store.SetString("", "text");
    store.SetInt("", 1);
    store.SetFloat("", 1.0f);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()})
        store.SetFloat("volume", bad);
    EXPECT_FALSE(store.HasKey(""));
    // A refused value leaves the earlier one in place; it neither clears nor replaces it.
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    // Three setters with an empty key and three non-finite floats make six errors. They are logged
    // in call order, so index 0 is the first empty key and index 3 is the NaN.
    EXPECT_EQ(Log::Lines(LogLevel::Error).size(), 6u) << ::testing::PrintToString(Log::Lines());
    EXPECT_EQ(Log::Lines(LogLevel::Error)[0], "A preference cannot have an empty key; the value is not stored.");
    EXPECT_EQ(Log::Lines(LogLevel::Error)[3], "Preference 'volume' cannot hold nan; the value is not stored.");
}

// One file content that must be taken as damaged. The name becomes the suffix of the test name, so
// it is limited to letters and digits. The bytes are a std::string because some contents hold NUL.
struct DamagedCase {
    const char* name;
    std::string bytes;
};

// The value takes 16 MiB and the rest adds 28 bytes: 21 for the header line, 6 for the type, key
// and tabs, and 1 for the final newline. Every line is well formed, so size is the one reason left
// to reject the file.
std::string BigButOtherwiseValidFile() {
    std::string text = "VelmoraPreferences 1\ns\tbig\t";
    text.append(16u * 1024u * 1024u, 'x');
    text += "\n";
    return text;
}

class PreferenceStoreDamagedFileTest : public PreferenceStoreFileTest,
                                       public ::testing::WithParamInterface<DamagedCase> {};

// Follows a damaged file through its whole course: one error that names both paths, the unchanged
// bytes under the ".damaged" name, an empty store, and then a normal save and reload at the
// original path.
TEST_P(PreferenceStoreDamagedFileTest, IsLoggedKeptAsideAndReplacedByAnEmptyStore) {
    const std::string& bytes = GetParam().bytes;
    WriteAll(file, bytes);

    PreferenceStore store(file);

    const auto errors = ErrorsNaming(file);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(Log::Lines());
    const fs::path aside = file.string() + ".damaged";
    ASSERT_TRUE(store.KeptAside().has_value());
    EXPECT_EQ(*store.KeptAside(), aside);
    EXPECT_NE(errors[0].find(aside.string()), std::string::npos) << errors[0];
    // The file is moved and not copied. That frees the original path, so the save below creates a
    // new file there.
    EXPECT_FALSE(fs::exists(file));
    // Compares inside EXPECT_TRUE because EXPECT_EQ would print both strings on a mismatch, and
    // one case is larger than 16 MiB.
    EXPECT_TRUE(ReadAll(aside) == bytes) << "the damaged file must be kept as it was";
    // Valid entries before the fault must not leak in: the store starts empty.
    EXPECT_FALSE(store.HasKey("good"));

    store.SetInt("fresh", 9);
    ASSERT_TRUE(store.Save());
    // Drops the damage report of the first load, so that the check below covers only the reload.
    Log::Clear();
    PreferenceStore reloaded(file);
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_EQ(reloaded.GetInt("fresh"), 9);
    EXPECT_FALSE(reloaded.HasKey("good"));
}

const std::string good = "VelmoraPreferences 1\ni\tgood\t1\n";

// Many rows would parse as numbers but are damage because the writer spells the value differently:
// 007, -0, +5, 0.50, 1e1, and 0.333333343, which is the same float as 0.33333334. 2147483648 is
// INT_MAX + 1, and 1e39 lies above the largest float, about 3.4e38. The literal in RawControlByte
// is split because "\x01b" would be read as the single hex escape 1b.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreDamagedFileTest,
    ::testing::Values(
        DamagedCase{"Garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        // An empty file: our writer always writes the header and replaces the file in one rename, so a
        // zero-length file is not one of ours; it is kept aside like any other foreign file.
        DamagedCase{"EmptyFile", ""},
        DamagedCase{"WrongHeader", "VelmoraPreferences 2\ni\tgood\t1\n"},
        DamagedCase{"HeaderWithCarriageReturn", "VelmoraPreferences 1\r\ni\tgood\t1\r\n"},
        DamagedCase{"HeaderOnlyUnterminated", "VelmoraPreferences 1"},
        DamagedCase{"TruncatedLine", good + "s\tname\tAd"},
        DamagedCase{"MissingField", good + "i\tcount\n"},
        DamagedCase{"ExtraField", good + "i\tcount\t1\t2\n"},
        DamagedCase{"UnknownType", good + "b\tflag\t1\n"},
        DamagedCase{"BadInteger", good + "i\tcount\t12x\n"},
        DamagedCase{"EmptyInteger", good + "i\tcount\t\n"},
        DamagedCase{"IntegerWithSpace", good + "i\tcount\t 12\n"},
        DamagedCase{"IntegerOutOfRange", good + "i\tcount\t2147483648\n"},
        DamagedCase{"BadFloat", good + "f\tscale\t1.5.2\n"},
        DamagedCase{"FloatOutOfRange", good + "f\tscale\t1e39\n"},
        // Numbers the writer spells otherwise, and values it never writes.
        DamagedCase{"IntegerLeadingZeros", good + "i\tcount\t007\n"},
        DamagedCase{"IntegerNegativeZero", good + "i\tcount\t-0\n"},
        DamagedCase{"IntegerPlusSign", good + "i\tcount\t+5\n"},
        DamagedCase{"FloatNan", good + "f\tscale\tnan\n"},
        DamagedCase{"FloatInf", good + "f\tscale\tinf\n"},
        DamagedCase{"FloatMinusInf", good + "f\tscale\t-inf\n"},
        DamagedCase{"FloatTrailingZero", good + "f\tscale\t0.50\n"},
        DamagedCase{"FloatExponentNotShortest", good + "f\tscale\t1e1\n"},
        DamagedCase{"FloatLongerThanShortest", good + "f\tthird\t0.333333343\n"},
        DamagedCase{"EmptyKey", good + "s\t\tempty key\n"},
        DamagedCase{"UnknownEscape", good + "s\tname\ta\\qb\n"},
        DamagedCase{"EscapeAtEnd", good + "s\tname\tab\\\n"},
        DamagedCase{"ShortHexEscape", good + "s\tname\t\\x4\n"},
        DamagedCase{"BadEscapeInKey", good + "s\tna\\me\tx\n"},
        DamagedCase{"RawControlByte", good + "s\tname\ta\x01" "b\n"},
        DamagedCase{"DuplicateKey", good + "i\tgood\t2\n"},
        DamagedCase{"OverSixteenMebibytes", BigButOtherwiseValidFile()}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreFileTest, ASecondDamagedFileIsKeptAsideUnderTheNextFreeName) {
    const fs::path first = file.string() + ".damaged";
    const fs::path second = file.string() + ".damaged.1";
    WriteAll(first, "older damage");
    // Two names are taken, so the search has to go past the plain suffix and ".1" and stop at ".2"
    // without touching the older copies.
    WriteAll(second, "even older damage");
    WriteAll(file, "not a preference file\n");

    PreferenceStore store(file);

    const fs::path third = file.string() + ".damaged.2";
    ASSERT_TRUE(store.KeptAside().has_value());
    EXPECT_EQ(*store.KeptAside(), third);
    EXPECT_EQ(ReadAll(first), "older damage");
    EXPECT_EQ(ReadAll(second), "even older damage");
    EXPECT_EQ(ReadAll(third), "not a preference file\n");
    EXPECT_EQ(ErrorsNaming(file).size(), 1u);
}

// Through a link, what is damaged is the file it leads to: that file is kept aside beside itself, the
// link stays a link, and the first save makes the file again where the link leads, under the same
// lock file as before. Moving the link instead left the damaged file in place and put a regular file
// where the link was.
TEST_F(PreferenceStoreFileTest, ADamagedFileBehindALinkIsKeptAsideBesideItAndTheLinkStays) {
    fs::create_directories(directory / "real");
    const fs::path target = directory / "real" / "profile.prefs";
    WriteAll(target, "not a preference file\n");
    // A relative link target is resolved from the folder that holds the link, so this leads to
    // real/profile.prefs inside the test directory.
    fs::create_symlink(fs::path("real") / "profile.prefs", file);

    PreferenceStore store(file);

    const fs::path aside = target.string() + ".damaged";
    ASSERT_TRUE(store.KeptAside().has_value());
    EXPECT_EQ(*store.KeptAside(), aside);
    EXPECT_EQ(ReadAll(aside), "not a preference file\n");
    // Uses symlink_status because plain exists follows links: a moved link that no longer led
    // anywhere would look absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file.string() + ".damaged"))) << "the link was moved, not the file";
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(PreferenceStore::PathsWritten(file)[3], aside);
    store.SetInt("count", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(PreferenceStore(target).GetInt("count"), 1);
}

// Damage found run after run keeps no more than the bound of copies: the newest is always kept, the
// oldest goes, and the run says so.
TEST_F(PreferenceStoreFileTest, DamagedCopiesAreBoundedAndTheNewestIsKept) {
    // Names the copies as the store does: 0 gives ".damaged" with no number, and n gives
    // ".damaged.n".
    const auto copy = [&](int n) { return fs::path(file.string() + ".damaged" + (n == 0 ? std::string() : std::string(".") + std::to_string(n))); };
    const int bound = PreferenceStore::MaximumKeptDamagedFiles;
    // With a bound of 5 this makes runs 0 to 6: five that fill the free names and two that find
    // them all taken.
    for (int run = 0; run <= bound + 1; ++run) {
        SCOPED_TRACE(run);
        WriteAll(file, "damage " + std::to_string(run) + "\n");
        Log::Clear();
        PreferenceStore store(file);
        // Runs 0 to 4 take the names 0 to 4. From run 5 on the oldest copy goes, the others move
        // down by one, and the new file takes the last name, 4.
        const fs::path expected = copy(std::min(run, bound - 1));
        ASSERT_EQ(store.KeptAside(), std::optional<fs::path>(expected));
        const auto errors = ErrorsNaming(file);
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(Log::Lines());
        std::string said = "Preference file '" + file.string() + "' is damaged (line 1: unknown header); kept aside as '" +
                           expected.string() + "', starting empty";
        // The 5 in this text is written out, as are the run numbers in the comment below, so a
        // change to MaximumKeptDamagedFiles has to be carried into both.
        if (run >= bound) said += "; only the newest 5 damaged copies are kept, so the oldest was removed";
        EXPECT_EQ(errors[0], said);
        EXPECT_FALSE(fs::exists(file));
    }
    // Runs 0 and 1 went; the copies hold runs 2 to 6 in the order they were found.
    for (int n = 0; n < bound; ++n) EXPECT_EQ(ReadAll(copy(n)), "damage " + std::to_string(n + 2) + "\n") << n;
    EXPECT_FALSE(fs::exists(copy(bound)));
}

// Once the copies are all taken, one that is not the store's own (here a folder) is not moved over:
// then nothing is removed, and the damaged file stays where it is, unwritten.
TEST_F(PreferenceStoreFileTest, AFullSetOfCopiesWithAForeignOneLeavesEverythingInPlace) {
    const auto copy = [&](int n) { return fs::path(file.string() + ".damaged" + (n == 0 ? std::string() : std::string(".") + std::to_string(n))); };
    for (int n = 0; n < PreferenceStore::MaximumKeptDamagedFiles; ++n) {
        if (n == 2) fs::create_directory(copy(n));
        else WriteAll(copy(n), "copy " + std::to_string(n));
    }
    WriteAll(file, "not a preference file\n");
    PreferenceStore store(file);
    EXPECT_FALSE(store.KeptAside().has_value());
    // The load failure joins two reasons: why the file is damaged and why it could not be moved.
    // Having one is what makes the save below refuse, since saving would overwrite the only copy
    // of the damaged bytes.
    EXPECT_EQ(store.LoadFailure(), std::optional<std::string>("damaged (line 1: unknown header) and could not be kept aside: '" +
                                                               copy(2).string() + "' is not a regular file"));
    store.SetInt("score", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadAll(file), "not a preference file\n");
    // Copy 0 is the one that would be dropped and copy 4 the name the new file would take, so
    // their contents show that the shift was not carried out in part.
    EXPECT_EQ(ReadAll(copy(0)), "copy 0");
    EXPECT_EQ(ReadAll(copy(4)), "copy 4");
}

// A crash after the temporary file was written but before the rename leaves the previous file whole
// beside a stale temporary one.
TEST_F(PreferenceStoreFileTest, AStaleTemporaryFileFromACrashIsIgnoredAndThenReplaced) {
    {
        PreferenceStore store(file);
        store.SetInt("score", 10);
        store.SetString("name", "before");
        ASSERT_TRUE(store.Save());
    }
    const fs::path temporary = file.string() + ".tmp";
    // The leftover is cut off in the middle of an entry and holds a different score. If loading
    // looked at it, either 99 or a damage report would show up below.
    WriteAll(temporary, "VelmoraPreferences 1\ni\tscore\t99\ns\tname\tha");

    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("score"), 10);
    EXPECT_EQ(store.GetString("name"), "before");
    EXPECT_FALSE(store.KeptAside().has_value());
    EXPECT_TRUE(Log::Lines().empty());

    store.SetInt("score", 11);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(temporary));
    PreferenceStore reloaded(file);
    EXPECT_EQ(reloaded.GetInt("score"), 11);
    EXPECT_EQ(reloaded.GetString("name"), "before");
    EXPECT_TRUE(Log::Lines().empty());
}

// A stale temporary that is a link must not let Save write through it to another file.
TEST_F(PreferenceStoreFileTest, AStaleTemporaryLinkIsReplacedNotWrittenThrough) {
    const fs::path victim = directory / "victim";
    WriteAll(victim, "untouched");
    // Opening this path for writing in the ordinary way would follow the link and truncate the
    // victim file.
    fs::create_symlink(victim, file.string() + ".tmp");

    PreferenceStore store(file);
    store.SetInt("score", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadAll(victim), "untouched");
    EXPECT_EQ(PreferenceStore(file).GetInt("score"), 1);
}

// One way to make a save fail. The setup is a plain function pointer, so the lambdas below cannot
// capture; the directory is passed in because the fixture makes it only when the test starts.
struct UnwritableCase {
    const char* name;
    // Makes the store's file impossible to write; returns the file path.
    fs::path (*prepare)(const fs::path& directory);
};

class PreferenceStoreUnwritableTest : public PreferenceStoreFileTest,
                                      public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(PreferenceStoreUnwritableTest, SaveReturnsFalseLogsAndKeepsTheValues) {
    const fs::path target = GetParam().prepare(directory);
    PreferenceStore store(target);
    store.SetInt("count", 4);
    store.SetString("name", "kept");
    // Loading can log an error of its own, as it does when a folder stands at the path. Clearing
    // here leaves the one message of the save to be counted.
    Log::Clear();

    EXPECT_FALSE(store.Save());

    EXPECT_EQ(ErrorsNaming(target).size(), 1u) << ::testing::PrintToString(Log::Lines());
    // A failed save must not lose what is in memory, so that the program can go on with its values
    // and try again.
    EXPECT_EQ(store.GetInt("count"), 4);
    EXPECT_EQ(store.GetString("name"), "kept");
    EXPECT_FALSE(fs::exists(target.string() + ".tmp")) << "a failed save must not leave its temporary file";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreUnwritableTest,
    ::testing::Values(
        // Both hold for every user, root included, unlike a directory without write permission.
        UnwritableCase{"DirectoryIsARegularFile",
                       [](const fs::path& directory) {
                           WriteAll(directory / "not-a-directory", "x");
                           return directory / "not-a-directory" / "profile.prefs";
                       }},
        UnwritableCase{"DirectoryDoesNotExist",
                       [](const fs::path& directory) { return directory / "missing" / "profile.prefs"; }},
        UnwritableCase{"FileIsADirectory",
                       [](const fs::path& directory) {
                           // The inner folder keeps the one at the file's path from being empty,
                           // so it could not be cleared away by a simple removal to make room.
                           fs::create_directories(directory / "profile.prefs" / "inside");
                           return directory / "profile.prefs";
                       }}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreFileTest, SaveIntoAReadOnlyDirectoryReturnsFalseAndLogs) {
    // Permission bits do not stop root from creating files in the directory, so the save would
    // succeed and the test would prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    {
        PreferenceStore store(file);
        store.SetInt("count", 1);
        ASSERT_TRUE(store.Save());
    }
    // Replaces the mode with read and search only: the existing file can still be opened, but no
    // temporary file can be created and nothing renamed. TearDown restores the access.
    fs::permissions(directory, fs::perms::owner_read | fs::perms::owner_exec);
    PreferenceStore store(file);
    store.SetInt("count", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ErrorsNaming(file).size(), 1u);
    EXPECT_EQ(PreferenceStore(file).GetInt("count"), 1) << "the previous file must stay whole";
}

// A save replaces the file with one of the same mode; a first file takes the mode the umask leaves.
TEST_F(PreferenceStoreFileTest, ASaveKeepsTheFilesModeAndAFirstFileFollowsTheUmask) {
    // The umask belongs to the whole process. The save result is kept in a variable and asserted
    // only after the old mask is back, because a failing ASSERT returns at once and would leave
    // the mask changed for later tests.
    const mode_t previous = ::umask(027);
    PreferenceStore first(file);
    first.SetInt("count", 1);
    const bool created = first.Save();
    ::umask(previous);
    ASSERT_TRUE(created);
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // A new file is asked for with 0666, and the mask 027 removes group write and all access for
    // others: 0666 & ~027 = 0640.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    // The mode has to be set explicitly on the replacement: under a common umask of 022, a newly
    // created file could not come out as 0660.
    for (const mode_t mode : {0600u, 0644u, 0660u}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        PreferenceStore store(file);
        // Stores the mode as the value, so each round reloads a different number and cannot pass
        // on what the round before it left.
        store.SetInt("count", static_cast<int>(mode));
        ASSERT_TRUE(store.Save());
        ASSERT_EQ(::stat(file.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode);
        EXPECT_EQ(PreferenceStore(file).GetInt("count"), static_cast<int>(mode));
    }
}

// A save by root gives the new file the old one's owner and group before it replaces the old one, then
// its mode: another user's file stays theirs, and a change of owner, which clears the set-id bits,
// does not lose them either.
TEST_F(PreferenceStoreFileTest, ASaveKeepsTheFilesOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const std::optional<EngineTest::OtherUser> nobody = EngineTest::Nobody();
    ASSERT_TRUE(nobody) << "no user nobody";
    struct Case {
        uid_t uid;
        gid_t gid;
        mode_t mode;
    };
    // The cases cover a foreign owner and group, a foreign group alone, and a file with the
    // set-user-id and set-group-id bits (06000) on top of 0750.
    for (const Case& c : {Case{nobody->uid, nobody->gid, 0600}, Case{0, nobody->gid, 0660}, Case{nobody->uid, nobody->gid, 06750}}) {
        SCOPED_TRACE(::testing::Message() << c.uid << ":" << c.gid << " " << std::oct << c.mode);
        WriteAll(file, "VelmoraPreferences 1\ni\tcount\t1\n");
        // Ownership is set before the mode here as well, because changing the owner can clear the
        // set-id bits that the third case relies on.
        ASSERT_EQ(::chown(file.c_str(), c.uid, c.gid), 0);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        PreferenceStore store(file);
        store.SetInt("count", 2);
        ASSERT_TRUE(store.Save()) << ::testing::PrintToString(Log::Lines());
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        // The old file still exists while its replacement is being written, so the two cannot
        // share an inode number; a different number proves the rename.
        EXPECT_NE(after.st_ino, before.st_ino) << "replaced, not written in place";
        EXPECT_EQ(after.st_uid, c.uid);
        EXPECT_EQ(after.st_gid, c.gid);
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(PreferenceStore(file).GetInt("count"), 2);
    }
}

// A user who may not give the new file the old one's owner (another user's file they may write, in a
// folder they may write in) gets no file of their own in its place: the save fails, says why, and
// leaves the file and no temporary one.
TEST_F(PreferenceStoreFileTest, ASaveThatCannotKeepTheOwnerFailsAndLeavesTheFileAsItIs) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make another user's file for this user to save over";
    const std::optional<EngineTest::OtherUser> nobody = EngineTest::Nobody();
    ASSERT_TRUE(nobody) << "no user nobody";
    const std::string text = "VelmoraPreferences 1\ni\tcount\t1\n";
    WriteAll(file, text);
    // Opens both the file and its folder to everyone, so the other user can read, create the
    // temporary file and rename. That leaves handing the file to root as the step that fails.
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(directory.c_str(), 0777), 0);
    const fs::path said = directory / "said.txt";
    // The block reports back through its return value, 0 for a refused save, and through said.txt,
    // which carries its log lines. The checks on both are made outside it.
    const int code = EngineTest::RunAs(*nobody, [&] {
        Log::Clear();
        PreferenceStore store(file);
        store.SetInt("count", 2);
        const bool saved = store.Save();
        std::ofstream out(said);
        for (const std::string& line : Log::Lines()) out << line << "\n";
        return saved ? 1 : 0;
    });
    EXPECT_EQ(code, 0) << "the save must fail";
    EXPECT_EQ(ReadAll(said), "Could not save preferences to '" + file.string() +
                                 "': keeping the file's owner and group failed: Operation not permitted\n");
    EXPECT_EQ(ReadAll(file), text);
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 0u);
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

// A file nobody may write is not replaced, even by a user the system would let replace it; the save
// says so and fails.
TEST_F(PreferenceStoreFileTest, AReadOnlyFileIsNotReplaced) {
    WriteAll(file, "VelmoraPreferences 1\ni\tcount\t1\n");
    // The folder stays writable, so a rename over the file would succeed even though its own mode
    // forbids writing. The store has to look at the mode itself, and this also holds when the test
    // runs as root.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    PreferenceStore store(file);
    store.SetInt("count", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Log::Lines(LogLevel::Error),
              std::vector<std::string>{"Preferences not saved to '" + file.string() + "': the file is read-only, so it is left as it is."});
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // The same inode shows that the file was not swapped for one with equal contents.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadAll(file), "VelmoraPreferences 1\ni\tcount\t1\n");
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

// A link to the file stays a link: the file it leads to is replaced, in its own folder, whole; a link
// that leads nowhere yet makes the file where it points.
TEST_F(PreferenceStoreFileTest, ASaveThroughALinkReplacesTheFileItLeadsTo) {
    fs::create_directories(directory / "real");
    const fs::path target = directory / "real" / "profile.prefs";
    WriteAll(target, "VelmoraPreferences 1\ni\tcount\t1\n");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    // Builds a chain of two links, file to "hop" to real/profile.prefs, so following just one step
    // would replace "hop" instead of the real file.
    fs::create_symlink(fs::path("real") / "profile.prefs", directory / "hop");
    fs::create_symlink("hop", file);
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("count"), 1);
    store.SetInt("count", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_TRUE(fs::is_symlink(directory / "hop"));
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced by a rename, not written in place";
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    EXPECT_EQ(PreferenceStore(target).GetInt("count"), 2);
    // In this list index 1 is the temporary file, index 2 the lock file and index 3 the first
    // kept-aside name. They lie beside the file the links lead to, which keeps the rename within
    // one folder and gives stores opened through the link or directly the same lock.
    EXPECT_EQ(PreferenceStore::PathsWritten(file)[1], fs::path(target.string() + ".tmp"));
    EXPECT_EQ(PreferenceStore::PathsWritten(file)[2], fs::path(target.string() + ".lock"));
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));

    const fs::path dangling = directory / "dangling.prefs";
    fs::create_symlink(fs::path("real") / "new.prefs", dangling);
    PreferenceStore fresh(dangling);
    fresh.SetInt("count", 3);
    ASSERT_TRUE(fresh.Save());
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(PreferenceStore(directory / "real" / "new.prefs").GetInt("count"), 3);

    // A link that leads to something else by the time of the save leaves that alone.
    const fs::path later = directory / "later.prefs";
    // Built while nothing exists at the path, so the load succeeds with no failure recorded. The
    // link to a FIFO appears only afterwards, which means the refusal has to come from a check
    // made during the save.
    PreferenceStore loadedFirst(later);
    ASSERT_EQ(::mkfifo((directory / "fifo").c_str(), 0600), 0);
    fs::create_symlink("fifo", later);
    Log::Clear();
    EXPECT_FALSE(loadedFirst.Save());
    EXPECT_EQ(Log::Lines(LogLevel::Error),
              std::vector<std::string>{"Preferences not saved to '" + later.string() + "': it is not a regular file, so it is left as it is."});
    EXPECT_TRUE(fs::is_fifo(directory / "fifo"));

    const fs::path loop = directory / "loop.prefs";
    // The link points at itself and can never be resolved. The load and the save each log one
    // error, hence the two lines expected.
    fs::create_symlink("loop.prefs", loop);
    Log::Clear();
    EXPECT_FALSE(PreferenceStore(loop).Save());
    EXPECT_EQ(ErrorsNaming(loop).size(), 2u) << ::testing::PrintToString(Log::Lines());
    EXPECT_TRUE(fs::is_symlink(loop));
}

// A file that is there but cannot be read holds the player's scores and settings: the run starts
// empty, says why, and never writes over it.
struct UnreadableCase {
    const char* name;
    void (*inject)(EngineTest::FaultyFileCalls& calls);
    const char* reason;
};

class PreferenceStoreUnreadableTest : public PreferenceStoreFileTest,
                                      public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(PreferenceStoreUnreadableTest, IsLeftAsItIsAndNothingIsSavedToIt) {
    const std::string bytes = "VelmoraPreferences 1\ni\tscore\t4200\n";
    WriteAll(file, bytes);
    EngineTest::FaultyFileCalls calls;
    // The faults are set before the store is built because the file is read during construction.
    GetParam().inject(calls);

    PreferenceStore store(file, calls);

    ASSERT_TRUE(store.LoadFailure().has_value());
    EXPECT_EQ(*store.LoadFailure(), GetParam().reason);
    EXPECT_EQ(ErrorsNaming(file),
              std::vector<std::string>{"Could not read preferences from '" + file.string() + "': " + GetParam().reason +
                                       "; this run starts empty and will not save to it."});
    EXPECT_FALSE(store.HasKey("score"));
    EXPECT_FALSE(store.KeptAside().has_value());

    store.SetInt("score", 1);
    Log::Clear();
    // Saves twice to show that the refusal lasts: the first failed attempt does not clear the load
    // failure, and each attempt logs its own line.
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ErrorsNaming(file).size(), 2u) << ::testing::PrintToString(Log::Lines());
    EXPECT_TRUE(ReadAll(file) == bytes);
    // The directory holds one entry, the original file, so the refusal comes before a temporary or
    // lock file is created.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1)
        << "nothing kept aside, no temporary file";
    // A store without injected faults still reads the old score, so the failed run has cost the
    // player nothing.
    EXPECT_EQ(PreferenceStore(file).GetInt("score"), 4200);
}

// The errors are injected because real ones depend on the user and on system limits; root, for
// one, would not be stopped by a missing read permission.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreUnreadableTest,
    ::testing::Values(
        UnreadableCase{"NoReadPermission", [](EngineTest::FaultyFileCalls& c) { c.openError = EACCES; }, "Permission denied"},
        UnreadableCase{"TooManyOpenFiles", [](EngineTest::FaultyFileCalls& c) { c.openError = EMFILE; },
                       "Too many open files"},
        UnreadableCase{"InputOutputErrorOnRead",
                       [](EngineTest::FaultyFileCalls& c) {
                           c.chunk = 8;
                           c.readErrorAfter = 20;
                       },
                       "Input/output error"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

// Real fixtures that hold for every user, root included.
TEST_F(PreferenceStoreFileTest, ADirectoryOrFifoInPlaceOfTheFileIsNeitherWaitedOnNorReplaced) {
    const fs::path fifo = directory / "fifo.prefs";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = directory / "folder.prefs";
    fs::create_directories(folder / "inside");
    for (const fs::path& path : {fifo, folder}) {
        Log::Clear();
        PreferenceStore store(path);
        EXPECT_EQ(store.LoadFailure(), std::optional<std::string>("not a regular file")) << path;
        store.SetInt("score", 1);
        EXPECT_FALSE(store.Save()) << path;
        // One line comes from the load and one from the refused save.
        EXPECT_EQ(ErrorsNaming(path).size(), 2u) << ::testing::PrintToString(Log::Lines());
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
}

// A name too long for the ".damaged" suffix cannot be kept aside: then it must not be replaced either.
TEST_F(PreferenceStoreFileTest, ADamagedFileThatCannotBeKeptAsideIsNotReplaced) {
    // The name itself fits the usual limit of 255 bytes, and so does 250 + 4 for ".tmp" and 250 +
    // 5 for ".lock", but ".damaged" makes 258. Saving would thus still be possible, and the
    // recorded load failure is what protects the file.
    const fs::path longName = directory / std::string(250, 'p');
    WriteAll(longName, "not a preference file\n");
    PreferenceStore store(longName);
    EXPECT_FALSE(store.KeptAside().has_value());
    ASSERT_TRUE(store.LoadFailure().has_value());
    EXPECT_NE(store.LoadFailure()->find("could not be kept aside"), std::string::npos) << *store.LoadFailure();
    store.SetInt("score", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadAll(longName), "not a preference file\n");
}

TEST_F(PreferenceStoreFileTest, AStoreTooLargeForItsOwnReaderIsNotWritten) {
    {
        PreferenceStore store(file);
        store.SetInt("score", 10);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(file);
    // The value alone reaches the limit, so with the header, key and separators the text goes over
    // it. Written out, such a file would be taken as damaged on the next load.
    store.SetString("huge", std::string(PreferenceStore::MaximumFileBytes, 'x'));
    Log::Clear();
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ErrorsNaming(file).size(), 1u);
    store.DeleteKey("huge");
    PreferenceStore reloaded(file);
    // The refused save must leave the earlier file as it was, with the old score and without the
    // large entry.
    EXPECT_EQ(reloaded.GetInt("score"), 10);
    EXPECT_FALSE(reloaded.HasKey("huge"));
}

TEST_F(PreferenceStoreFileTest, LoadingReadsWhatTheFileHoldsNotTheCap) {
    {
        PreferenceStore store(file);
        store.SetInt("score", 10);
        ASSERT_TRUE(store.Save());
    }
    EngineTest::FaultyFileCalls calls;
    PreferenceStore store(file, calls);
    EXPECT_EQ(store.GetInt("score"), 10);
    // The file holds 32 bytes, 21 for the header line and 11 for the entry, so no request may
    // exceed 33. The one extra byte allows a read that checks whether anything follows the
    // expected end.
    for (std::size_t size : calls.requested) EXPECT_LE(size, fs::file_size(file) + 1);
}

TEST(PreferenceStore, TheTextFormReadsBackToTheSameValuesAndText) {
    Log::Clear();
    PreferenceStore store;
    store.SetString("name", "Ada\tLovelace\n");
    store.SetInt("count", -3);
    store.SetFloat("scale", 0.1f);
    std::string why;
    const auto read = PreferenceStore::FromText(store.Text(), why);
    ASSERT_TRUE(read) << why;
    // Comparing the text as well as the values shows that writing is stable: parsing and writing
    // again changes neither spelling nor order.
    EXPECT_EQ(read->Text(), store.Text());
    EXPECT_EQ(read->GetString("name"), "Ada\tLovelace\n");
    EXPECT_FALSE(PreferenceStore::FromText(store.Text() + "i\tcount\t007\n", why));
    EXPECT_EQ(why, "line 5: duplicate key");
    // The same bad number under a new key gives the other message, which confirms that the
    // duplicate hid it above.
    EXPECT_FALSE(PreferenceStore::FromText("VelmoraPreferences 1\ni\tother\t007\n", why));
    EXPECT_EQ(why, "line 2: bad integer");
}

}  // namespace
}  // namespace Engine
