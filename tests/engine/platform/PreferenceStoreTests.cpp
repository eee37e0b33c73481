#include "engine/platform/PreferenceStore.h"

#include <unistd.h>

#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> ErrorsNaming(const fs::path& file) {
    std::vector<std::string> out;
    for (const auto& line : Log::Lines(LogLevel::Error))
        if (line.find(file.string()) != std::string::npos) out.push_back(line);
    return out;
}

// Each test gets a fresh directory of its own, removed afterwards.
class PreferenceStoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        directory = fs::temp_directory_path() /
                    ("velmora-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
        fs::remove_all(directory);
        fs::create_directories(directory);
        file = directory / "profile.prefs";
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(directory, ec);
    }

    fs::path directory;
    fs::path file;
};

TEST_F(PreferenceStoreFileTest, EveryTypeSurvivesARestartBitForBit) {
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1.0f / 3.0f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       16777217.0f};
    const std::vector<int> ints = {0, -1, 42, INT_MAX, INT_MIN};
    {
        PreferenceStore store(file);
        store.SetString("name", "Ada");
        store.SetString("empty", "");
        for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("float" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < ints.size(); ++i) store.SetInt("int" + std::to_string(i), ints[i]);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reloaded(file);
    EXPECT_EQ(reloaded.GetString("name", "x"), "Ada");
    EXPECT_TRUE(reloaded.HasKey("empty"));
    EXPECT_EQ(reloaded.GetString("empty", "x"), "");
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const float loaded = reloaded.GetFloat("float" + std::to_string(i), 7.0f);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
    }
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(reloaded.GetInt("int" + std::to_string(i), 7), ints[i]);
    EXPECT_TRUE(std::isnan(reloaded.GetFloat("nan", 7.0f)));
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_FALSE(reloaded.KeptAside().has_value());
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
            store.SetString(texts[i], texts[(i + 1) % texts.size()]);
            store.SetString("value" + std::to_string(i), texts[i]);
        }
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reloaded(file);
    ASSERT_TRUE(Log::Lines().empty());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(reloaded.HasKey(texts[i])) << i;
        EXPECT_EQ(reloaded.GetString(texts[i], "missing"), texts[(i + 1) % texts.size()]) << i;
        EXPECT_EQ(reloaded.GetString("value" + std::to_string(i), "missing"), texts[i]) << i;
    }
}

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
    PreferenceStore emptied(file);
    EXPECT_FALSE(emptied.HasKey("keep"));
    EXPECT_FALSE(emptied.HasKey("also"));
    EXPECT_TRUE(Log::Lines().empty());
}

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
    EXPECT_EQ(store.GetString("a", "default"), "default");
    EXPECT_EQ(store.GetFloat("b", -1.0f), 2.5f);
    EXPECT_EQ(store.GetInt("b", -1), -1);
    EXPECT_EQ(store.GetString("c", "default"), "now text");
    EXPECT_EQ(store.GetFloat("c", -1.0f), -1.0f);
}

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
    EXPECT_TRUE(store.HasKey("text"));
}

TEST(PreferenceStore, ADefaultConstructedStoreLivesInMemoryOnly) {
    Log::Clear();
    PreferenceStore store;
    store.SetInt("count", 3);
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
             "s\t\tempty key\n");
    PreferenceStore store(file);
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_EQ(store.GetString("name"), "Ada\tLovelace\n\\\x01");
    EXPECT_EQ(store.GetInt("count"), -3);
    EXPECT_EQ(store.GetFloat("scale"), 0.5f);
    EXPECT_EQ(store.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(store.GetString(""), "empty key");
}

struct DamagedCase {
    const char* name;
    std::string bytes;
};

std::string BigButOtherwiseValidFile() {
    std::string text = "VelmoraPreferences 1\ns\tbig\t";
    text.append(16u * 1024u * 1024u, 'x');
    text += "\n";
    return text;
}

class PreferenceStoreDamagedFileTest : public PreferenceStoreFileTest,
                                       public ::testing::WithParamInterface<DamagedCase> {};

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
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(ReadAll(aside) == bytes) << "the damaged file must be kept as it was";
    // Valid entries before the fault must not leak in: the store starts empty.
    EXPECT_FALSE(store.HasKey("good"));

    store.SetInt("fresh", 9);
    ASSERT_TRUE(store.Save());
    Log::Clear();
    PreferenceStore reloaded(file);
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_EQ(reloaded.GetInt("fresh"), 9);
    EXPECT_FALSE(reloaded.HasKey("good"));
}

const std::string good = "VelmoraPreferences 1\ni\tgood\t1\n";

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
    fs::create_symlink(victim, file.string() + ".tmp");

    PreferenceStore store(file);
    store.SetInt("score", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadAll(victim), "untouched");
    EXPECT_EQ(PreferenceStore(file).GetInt("score"), 1);
}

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
    Log::Clear();

    EXPECT_FALSE(store.Save());

    EXPECT_EQ(ErrorsNaming(target).size(), 1u) << ::testing::PrintToString(Log::Lines());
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
                           fs::create_directories(directory / "profile.prefs" / "inside");
                           return directory / "profile.prefs";
                       }}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreFileTest, SaveIntoAReadOnlyDirectoryReturnsFalseAndLogs) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    {
        PreferenceStore store(file);
        store.SetInt("count", 1);
        ASSERT_TRUE(store.Save());
    }
    fs::permissions(directory, fs::perms::owner_read | fs::perms::owner_exec);
    PreferenceStore store(file);
    store.SetInt("count", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ErrorsNaming(file).size(), 1u);
    EXPECT_EQ(PreferenceStore(file).GetInt("count"), 1) << "the previous file must stay whole";
}

}  // namespace
}  // namespace Engine
