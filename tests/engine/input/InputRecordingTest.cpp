// Recording a run's input and replaying it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/input/InputFrameText.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "tests/engine/support/TempPath.h"

namespace Engine {
namespace {

// What the devices reported after one step. The defaulted comparison goes member by member with no
// tolerance, as a replay has to give the same values and not merely close ones.
struct Seen {
    ControllerState controller;
    Vector3 headPosition;
    Quaternion headRotation;
    bool escape;
    bool operator==(const Seen&) const = default;
};

std::filesystem::path TempFile(const std::string& name) {
    return EngineTest::UniqueTempPath(name + ".txt");
}

// Runs `frames` frames with the given source set up, returning what the devices reported.
template <class Setup>
std::vector<Seen> RunWith(int frames, Setup setup) {
    World world;
    InputSystem& input = world.GetSubsystem<InputSystem>();
    // The source and the recording are set up before the first step, so frame 1 is already covered
    // by both.
    setup(input);
    std::vector<Seen> seen;
    for (int i = 0; i < frames; ++i) {
        world.Step();
        // Read after the step, when the frame's input has been applied. A key press counts for a
        // single frame, so it has to be sampled here, within the loop.
        seen.push_back({input.Controller().Device(), input.Head().LocalPosition(), input.Head().LocalRotation(),
                        input.Keys().GetKeyDown(KeyCode::Escape)});
    }
    // Ends the recording before the caller opens the file. The replaying run passes here too, with
    // no recording started.
    input.StopRecording();
    return seen;
}

TEST(InputRecording, AReplayReportsExactlyWhatTheRecordedRunReported) {
    const auto path = TempFile("velmora-recording");
    // Touches, swipes, head turns, a recenter, a key and a change of hand, so that many kinds of
    // recorded fields take part in the comparison.
    const char* script =
        "connect\naim 0.3 0.7 1 0.4\nswipe 0.2 0.8 0.7 0.1 0.2\nlook -1 0.2 1 0.3\nrecenter\n"
        "press\naim -0.5 -0.2 1 0.25\nrelease\nkey Escape\napp 0.1\nhandedness left\nhold 0.2\n";
    const auto recorded = RunWith(120, [&](InputSystem& input) {
        std::string error;
        input.SetSource(InputScript::Parse(script, error));
        // A failed ASSERT returns from this lambda only: the run itself still goes through its 120
        // frames, and the test goes on to the replay.
        ASSERT_TRUE(input.StartRecording(path));
    });
    const auto replayed = RunWith(120, [&](InputSystem& input) {
        std::string error;
        auto replay = InputReplay::Load(path, error);
        ASSERT_TRUE(replay) << error;
        // One frame is recorded for each step, so 120 steps give 120 frames.
        EXPECT_EQ(replay->FrameCount(), 120u);
        input.SetSource(std::move(replay));
    });
    // The sizes are checked first because the loop below indexes both lists by the length of one.
    ASSERT_EQ(recorded.size(), replayed.size());
    // Frames are numbered from 1, the list from 0, hence the i + 1 in the message.
    for (std::size_t i = 0; i < recorded.size(); ++i) EXPECT_TRUE(recorded[i] == replayed[i]) << "frame " << i + 1;
    // The run did move: the replay is not trivially equal.
    EXPECT_FALSE(recorded[10] == recorded[40]);
    std::filesystem::remove(path);
}

TEST(InputRecording, FrameTextReadsBackBitForBit) {
    // Values that a careless number format would lose: a third, which has no exact binary form,
    // the smallest denormal, a number close to the largest float, and a negative zero.
    InputFrame frame;
    frame.controller.connectionState = ControllerConnectionState::Connecting;
    frame.controller.handedness = ControllerHandedness::Error;
    frame.controller.isTouching = true;
    frame.controller.touchPos = Vector2(0.1f, 1.0f / 3.0f);
    frame.controller.orientation = Quaternion(0.7071068f, -0.0f, 0.7071068f, std::numeric_limits<float>::denorm_min());
    frame.controller.gyro = Vector3(-123.456f, 3.4e38f, 1e-30f);
    frame.headPosition = Vector3(1e-7f, -2.5f, 0.3f);
    frame.recenter = true;
    frame.AddKeyDown(KeyCode::Escape);
    frame.AddKeyDown(KeyCode::T);
    long long number = 0;
    InputFrame back;
    std::string why;
    ASSERT_TRUE(InputFrameText::Read(InputFrameText::Write(42, frame), number, back, why)) << why;
    EXPECT_EQ(number, 42);
    EXPECT_TRUE(back == frame);
    // Negative zero compares equal to zero, so the comparison above would pass even if the sign
    // were lost. The sign bit has to be looked at by itself.
    EXPECT_TRUE(std::signbit(back.controller.orientation.x));
}

TEST(InputRecording, RefusesTextThatIsNotARecording) {
    // The third format, whose head ended at the first frame.
    const std::string header = "# velmora input recording 3";
    InputFrame still;
    // Write returns a line without its newline, so the texts below add their own. The three lines
    // differ only in their number.
    const std::string one = InputFrameText::Write(1, still);
    const std::string two = InputFrameText::Write(2, still);
    const std::string three = InputFrameText::Write(3, still);
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {one + "\n", "not an input recording (no header line)"},
        {"", "not an input recording (no header line)"},
        {header + "\n" + one + "\n" + three + "\n", "line 3: frame 3 where frame 2 was due"},
        {header + "\n" + one + " x\n", "line 2: not a recorded frame"},
        {header + "\n" + "1 7 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 1 0\n", "line 2: not a recorded frame"},
        {header + "\n" + "1 3 0 1 0.5\n", "line 2: not a recorded frame"},
        {"# velmora input recording 5\n" + one + "\n", "recording format 5, which this game does not read (it reads 1 to 4)"},
        {"# velmora input recordings 3\n" + one + "\n", "not an input recording (no header line)"},
        {"velmora input recording 3\n" + one + "\n", "not an input recording (no header line)"},
        // Settings: a "name value" line each, once, before the first frame; a version 1 recording has none.
        {header + "\nseed\n" + one + "\n", "line 2: not a setting (a name and a value)"},
        {header + "\nseed 7 8\n" + one + "\n", "line 2: not a setting (a name and a value)"},
        {header + "\nseed  7\n", "line 2: not a setting (a name and a value)"},
        {header + "\nseed\t7\n", "line 2: not a setting (a name and a value)"},
        {header + "\nseed " + std::string(65, '7') + "\n", "line 2: not a setting (a name and a value)"},
        {header + "\nseed 7\ngame 1\nseed 7\n", "line 4: the setting seed a second time"},
        {header + "\nseed 7\n" + one + "\ngame 1\n", "line 4: the setting game after the first frame"},
        {"# velmora input recording 1\nseed 7\n" + one + "\n", "line 2: not a recorded frame"},
        // Preferences: a store's text, each line behind "> ", after the settings and before the first
        // frame, since version 3.
        {header + "\n> VelmoraPreferences 1\n> i\tcount\t007\n" + one + "\n", "line 3: bad integer in the recorded preferences"},
        {header + "\nseed 7\n> Preferences\n", "line 3: unknown header in the recorded preferences"},
        {header + "\n> VelmoraPreferences 1\n>i\tcount\t7\n", "line 3: not a line of the recorded preferences"},
        {header + "\n> VelmoraPreferences 1\nseed 7\n", "line 3: the setting seed after the recorded preferences"},
        {header + "\n" + one + "\n> VelmoraPreferences 1\n", "line 3: recorded preferences after the first frame"},
        {header + "\n> VelmoraPreferences 1\n> s\tbig\t" + std::string(Engine::PreferenceStore::MaximumFileBytes, 'x') + "\n",
         "line 3: the recorded preferences take more than 16777216 bytes"},
        {"# velmora input recording 2\n> VelmoraPreferences 1\n" + one + "\n", "line 2: not a recorded frame"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Parse answers a refusal with a null pointer and the reason in error, and both are
        // checked for each text.
        EXPECT_EQ(InputReplay::Parse(c.text, error), nullptr) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    std::string error;
    // A carriage return before the newline is accepted, also when only some of the lines have one.
    EXPECT_TRUE(InputReplay::Parse(header + "\r\n" + one + "\r\n" + two + "\n", error)) << error;
}

// A header the recorder never writes says which version it names, quoted when it is not a plain word,
// each byte that is not printable escaped.
TEST(InputRecording, AHeaderOfAVersionThisGameDoesNotReadSaysWhichItNames) {
    const std::string refused = ", which this game does not read (it reads 1 to 4)";
    struct Case {
        std::string version;
        std::string error;
    };
    // The version is matched as text, so 03 and 007 are refused although their number is in range,
    // and a number too long for 64 bits is repeated as it stands. A plain word is shown bare; one
    // with a space, a quote, a backslash or an unprintable byte is quoted. Thirty digits are cut
    // to 24, followed by dots inside the quotes. The case with a zero byte gives its length, 4,
    // because the string would otherwise end at that byte.
    const Case cases[] = {
        {"0", "recording format 0" + refused},
        {"5", "recording format 5" + refused},
        {"007", "recording format 007" + refused},
        {"03", "recording format 03" + refused},
        {"+3", "recording format +3" + refused},
        {"3.0", "recording format 3.0" + refused},
        {"99999999999999999999", "recording format 99999999999999999999" + refused},
        {"3 ", "recording format \"3 \"" + refused},
        {" 3", "recording format \" 3\"" + refused},
        {"3\t4", "recording format \"3\\x094\"" + refused},
        {std::string("\xff\x00\"\\", 4), "recording format \"\\xff\\x00\\x22\\x5c\"" + refused},
        {std::string(30, '7'), "recording format \"" + std::string(24, '7') + "...\"" + refused},
        {"", "a recording header without its format's version (this game reads 1 to 4)"},
    };
    const std::string frame = InputFrameText::Write(1, InputFrame());
    for (const Case& c : cases) {
        std::string error;
        // Without a version the space is left out as well, so the header ends right after its last
        // word.
        const std::string header = "# velmora input recording" + (c.version.empty() ? std::string() : " " + c.version);
        EXPECT_EQ(InputReplay::Parse(header + "\n" + frame + "\n", error), nullptr) << c.version;
        EXPECT_EQ(error, c.error) << c.version;
        // Where the header is the whole text and cut short, it is still named for what it says.
        if (c.version.empty()) continue;
        // The version is judged before the missing newline. A header with no version at all is
        // skipped here because, without its newline, it is reported as cut short, which the next
        // test covers.
        EXPECT_EQ(InputReplay::Parse(header, error), nullptr) << c.version;
        EXPECT_EQ(error, c.error) << c.version;
    }
}

// The recorder ends every line with a newline, so a last line without one was cut short, by a killed
// run or by hand. In the head nothing may be trusted then: a setting or preferences cut short can
// still read as whole ones. A frame cut short is left out, the frames before it being whole, even
// where what is left of it reads as a frame.
TEST(InputRecording, ALastLineWithoutItsNewlineIsAHeadNotWholeOrAFrameLeftOut) {
    const std::string third = "# velmora input recording 3\nseed 7\nautopilot no\n";
    const std::string preferences = "> VelmoraPreferences 1\n> i\tHighScore\t146960\n";
    InputFrame keyed;
    keyed.AddKeyDown(KeyCode::Escape);
    const std::string one = InputFrameText::Write(1, InputFrame());
    const std::string two = InputFrameText::Write(2, keyed);
    // Drops the last character. Write adds no newline, so this takes away part of the frame
    // itself.
    const auto cut = [](const std::string& line) { return line.substr(0, line.size() - 1); };
    const std::string cutShort = "cut short (no newline at its end), so the recording's head is not whole";
    struct Refused {
        std::string text;
        int line;
    };
    // Several of these would pass as whole lines: 1469 is as good an integer as 146960, and
    // "autopilot n" is a name and a value. Only the missing newline tells that something is gone,
    // so it is enough to refuse the recording.
    const Refused refused[] = {
        {"# velmora input recording 1", 1},
        {"# velmora input recording", 1},
        {"# velm", 1},
        {"# velmora input recording 3", 1},
        {"# velmora input recording 2\nseed 7\nautopilot n", 3},
        {"# velmora input recording 2\nseed 7\nautopilot no", 3},
        {third + "> VelmoraPreferences 1", 4},
        {third + "> VelmoraPreferences 1\n> i\tHighScore\t1469", 5},
        {third + preferences + "> ", 6},
    };
    for (const Refused& c : refused) {
        std::string error;
        EXPECT_EQ(InputReplay::Parse(c.text, error), nullptr) << c.text;
        EXPECT_EQ(error, "line " + std::to_string(c.line) + ": " + cutShort) << c.text;
    }
    struct Read {
        std::string text;
        std::size_t frames;
        int cutShortLine;
    };
    const Read read[] = {
        {third + preferences + one + "\n" + two + "\n", 2, 0},
        {third + preferences + one + "\n" + cut(two), 1, 7},
        {third + preferences + one + "\n" + two.substr(0, 10), 1, 7},
        {third + preferences + one.substr(0, 1), 0, 6},
        {"# velmora input recording 1\n" + one + "\n" + cut(two), 1, 3},
        {"# velmora input recording 2\nseed 7\n" + one + "\n" + cut(two), 1, 4},
    };
    for (const Read& c : read) {
        std::string error;
        const auto replay = InputReplay::Parse(c.text, error);
        ASSERT_TRUE(replay) << c.text << ": " << error;
        EXPECT_EQ(replay->FrameCount(), c.frames) << c.text;
        EXPECT_EQ(replay->CutShortLine(), c.cutShortLine) << c.text;
    }
    // What is left of the frame reads as one without its key.
    long long number = 0;
    InputFrame frame;
    std::string why;
    // Shows that the shape of the line cannot decide: the reader takes the shortened frame without
    // complaint, so Parse has to go by the newline.
    ASSERT_TRUE(InputFrameText::Read(cut(two), number, frame, why)) << why;
    // A line cut short that is no frame at all is still refused for what it is.
    std::string error;
    EXPECT_EQ(InputReplay::Parse(third + one + "\nseed 7", error), nullptr);
    EXPECT_EQ(error, "line 5: the setting seed after the first frame");
}

// Since the fourth format the head ends in a line that counts the preference lines, in the one form
// the recorder writes for that count: a head cut at the end of a line, or a line taken out of it, is
// known by that line.
TEST(InputRecording, AHeadOfTheFourthFormatIsWholeOnlyUpToTheLineThatEndsIt) {
    const std::string header = std::string(InputRecorder::Header) + "\nseed 7\n";
    const std::string preferences = "> VelmoraPreferences 1\n> i\tHighScore\t146960\n";
    // The count includes the store's own header line, so one preference makes two lines.
    const std::string ended = "# end of head: 2 lines of preferences\n";
    const std::string none = "# end of head: no preferences\n";
    const std::string one = InputFrameText::Write(1, InputFrame());
    // The refusal quotes the line that was due, built from the preference lines read so far.
    const std::string due = " (\"# end of head: 2 lines of preferences\")";
    const std::string cutShort = "cut short (no newline at its end), so the recording's head is not whole";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {std::string(InputRecorder::Header) + "\n", "line 1: the recording ends there, before the end of its head"},
        {header, "line 2: the recording ends there, before the end of its head"},
        {header + "> VelmoraPreferences 1\n", "line 3: the recording ends there, before the end of its head"},
        {header + preferences, "line 4: the recording ends there, before the end of its head"},
        {header + preferences + "\n\n", "line 6: the recording ends there, before the end of its head"},
        {header + preferences + "# end of head: 2 lines of preferences", "line 5: " + cutShort},
        {header + preferences + "# end of head: 2 lines of pref", "line 5: " + cutShort},
        {header + preferences + "1", "line 5: " + cutShort},
        {header + preferences + one + "\n", "line 5: a frame before the end of the head"},
        {header + one + "\n" + none, "line 3: a frame before the end of the head"},
        {header + preferences + "# end of head: 3 lines of preferences\n", "line 5: not the end of the head that was due" + due},
        {header + preferences + "# end of head: 02 lines of preferences\n", "line 5: not the end of the head that was due" + due},
        {header + preferences + "# end of head: 2 lines of preferences \n", "line 5: not the end of the head that was due" + due},
        {header + preferences + "# End of head: 2 lines of preferences\n", "line 5: not the end of the head that was due" + due},
        {header + preferences + none, "line 5: not the end of the head that was due" + due},
        {header + preferences + "#\n", "line 5: not the end of the head that was due" + due},
        {header + "> VelmoraPreferences 1\n# end of head: 1 lines of preferences\n",
         "line 4: not the end of the head that was due (\"# end of head: 1 line of preferences\")"},
        {header + "# end of head: 0 lines of preferences\n",
         "line 3: not the end of the head that was due (\"# end of head: no preferences\")"},
        {header + none + "game 1\n", "line 4: the setting game after the end of the head"},
        {header + none + "> VelmoraPreferences 1\n", "line 4: recorded preferences after the end of the head"},
        {header + none + none, "line 4: not a recorded frame"},
        {header + preferences + ended + one + "\n> i\tx\t1\n", "line 7: recorded preferences after the first frame"},
        {header + preferences + "game 1\n" + ended, "line 5: the setting game after the recorded preferences"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(InputReplay::Parse(c.text, error), nullptr) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    std::string error;
    const auto whole = InputReplay::Parse(header + preferences + ended + one + "\n", error);
    ASSERT_TRUE(whole) << error;
    // The store's text comes back without the mark in front of each line and with its newlines,
    // ready to be compared with what the store wrote.
    EXPECT_EQ(whole->Preferences(), "VelmoraPreferences 1\ni\tHighScore\t146960\n");
    EXPECT_EQ(whole->FrameCount(), 1u);
    // A head and no frame yet is a whole recording, as is one whose last frame was cut short.
    const auto headOnly = InputReplay::Parse(header + none, error);
    ASSERT_TRUE(headOnly) << error;
    EXPECT_EQ(headOnly->FrameCount(), 0u);
    // No preferences is told apart from an empty text: the optional holds nothing.
    EXPECT_FALSE(headOnly->Preferences());
    const auto cutFrame = InputReplay::Parse(header + preferences + ended + one + "\n" + one.substr(0, 1), error);
    ASSERT_TRUE(cutFrame) << error;
    EXPECT_EQ(cutFrame->FrameCount(), 1u);
    EXPECT_EQ(cutFrame->CutShortLine(), 7);
}

// Values no device reports, in a frame that is otherwise well formed.
TEST(InputRecording, RefusesValuesTheDevicesNeverReportWithTheirLine) {
    const std::string header = "# velmora input recording 3";
    const std::string one = InputFrameText::Write(1, InputFrame());
    // The still frame's fields, to replace one at a time.
    const auto frame = [](int field, const std::string& value) {
        // A frame without keys has 23 fields, the first being its number. Fields 4 and 5 are the
        // touch position; the controller's orientation ends at field 11 and the head's rotation at
        // field 21, each with its 1 in the last place.
        std::vector<std::string> fields = {"2", "3", "0", "1", "0.5", "0.5", "0", "0", "0", "0", "0", "1", "0",
                                           "0", "0",  "0", "0", "0",  "0", "0", "0", "1", "0"};
        fields[static_cast<std::size_t>(field)] = value;
        std::string line;
        for (const auto& f : fields) line += (line.empty() ? "" : " ") + f;
        return line;
    };
    struct Case {
        std::string line;
        std::string error;
    };
    // Finiteness is checked before the unit length: field 9 belongs to the orientation, yet an
    // infinity there is reported as not finite. A field of 2 or 0 in place of the 1 gives a length
    // of 2 or 0, and 0.9 is too far from 1 as well. The number 1e39 is beyond the range of a float
    // and fails while being read. The last case keeps the final flag at 0 and puts nine keys
    // behind it, one more than a frame may have.
    const Case cases[] = {
        {frame(4, "nan"), "line 3: a value that is not a finite number"},
        {frame(9, "inf"), "line 3: a value that is not a finite number"},
        {frame(13, "-inf"), "line 3: a value that is not a finite number"},
        {frame(17, "-nan"), "line 3: a value that is not a finite number"},
        {frame(4, "1.5"), "line 3: touch position outside 0..1"},
        {frame(5, "-0.01"), "line 3: touch position outside 0..1"},
        {frame(11, "2"), "line 3: controller orientation is not a unit quaternion"},
        {frame(11, "0"), "line 3: controller orientation is not a unit quaternion"},
        {frame(21, "0.9"), "line 3: head rotation is not a unit quaternion"},
        {frame(4, "1e39"), "line 3: not a recorded frame"},
        {frame(4, "+0.5"), "line 3: not a recorded frame"},
        {frame(22, "2"), "line 3: not a recorded frame"},
        {frame(22, "0 27 27 27 27 27 27 27 27 27"), "line 3: more than 8 keys"},
    };
    std::string error;
    // Field 0 is replaced by the value it already has, so this is the unaltered frame. It has to
    // pass first, or the refusals below could come from the line as a whole and not from the
    // altered field.
    ASSERT_TRUE(InputReplay::Parse(header + "\n" + one + "\n" + frame(0, "2") + "\n", error)) << error;
    for (const Case& c : cases) {
        EXPECT_EQ(InputReplay::Parse(header + "\n" + one + "\n" + c.line + "\n", error), nullptr) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
}

// Gives each test a directory of its own, named after the test, and starts it with an empty log,
// as several tests count log lines or look for one.
class InputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory = EngineTest::UniqueTempPath(std::string("input-files-") +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run that ended before its TearDown may have left under the same
        // path.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        Log::Clear();
    }
    void TearDown() override { std::filesystem::remove_all(directory); }
    std::filesystem::path directory;
};

// What decided the run besides its input goes into the recording after its header and comes back out
// in the same order; a recording of the first version, which had none, still reads.
TEST_F(InputFileTest, ARecordingKeepsTheRunsSettingsAndAnOldOneWithoutThemStillReads) {
    const auto path = directory / "settings.txt";
    // The seed is the largest unsigned 64-bit number. Settings are kept as text, so it comes back
    // digit for digit.
    const RecordingSettings settings = {{"seed", "18446744073709551615"}, {"autopilot", "yes"}, {"game", "none"}};
    InputFrame held;
    held.controller.connectionState = ControllerConnectionState::Connected;
    {
        // The recorder lives in a block of its own, so the file is closed before it is read below.
        InputRecorder recorder(path, settings);
        ASSERT_TRUE(recorder.IsOpen()) << recorder.OpenError();
        recorder.Write(1, held);
        EXPECT_TRUE(recorder.Close());
    }
    std::ifstream in(path);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    // The whole file, line by line: header, settings in the order given, the closing line of the
    // head, then the frame. Comparing all of it shows that nothing else is written.
    EXPECT_EQ(lines, (std::vector<std::string>{"# velmora input recording 4", "seed 18446744073709551615", "autopilot yes",
                                               "game none", "# end of head: no preferences", InputFrameText::Write(1, held)}));
    std::string error;
    auto replay = InputReplay::Load(path, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->FormatVersion(), 4);
    EXPECT_EQ(replay->Settings(), settings);
    EXPECT_FALSE(replay->Preferences());
    EXPECT_EQ(replay->FrameCount(), 1u);

    // A third version's recording, whose head ended at the first frame, still reads.
    const std::string frame = InputFrameText::Write(1, held);
    // The store's header alone is a whole set of preferences with no entries, so the optional
    // holds a text here.
    auto third = InputReplay::Parse("# velmora input recording 3\nseed 7\n> VelmoraPreferences 1\n" + frame + "\n", error);
    ASSERT_TRUE(third) << error;
    EXPECT_EQ(third->FormatVersion(), 3);
    EXPECT_EQ(third->Settings(), (RecordingSettings{{"seed", "7"}}));
    EXPECT_EQ(third->Preferences(), "VelmoraPreferences 1\n");
    EXPECT_EQ(third->FrameCount(), 1u);

    // A second version's recording, which had settings but no preferences, still reads.
    auto second = InputReplay::Parse("# velmora input recording 2\nseed 7\n" + InputFrameText::Write(1, held) + "\n", error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(second->FormatVersion(), 2);
    EXPECT_EQ(second->Settings(), (RecordingSettings{{"seed", "7"}}));
    EXPECT_FALSE(second->Preferences());

    auto old = InputReplay::Parse("# velmora input recording 1\n" + InputFrameText::Write(1, held) + "\n", error);
    ASSERT_TRUE(old) << error;
    EXPECT_EQ(old->FormatVersion(), 1);
    EXPECT_TRUE(old->Settings().empty());
    EXPECT_EQ(old->FrameCount(), 1u);

    // A setting the replay could not read back is not written, nor is the file touched.
    const auto refused = directory / "refused.txt";
    // A value with a space would read back as three words, and an empty name or value as fewer
    // than two. A capital in the name and a value of 65 characters are refused as well, the latter
    // as in the reader.
    const RecordingSetting bad[] = {{"seed", "7 8"}, {"Seed", "7"}, {"", "7"}, {"seed", ""}, {"seed", std::string(65, '7')}};
    for (const RecordingSetting& setting : bad) {
        InputRecorder recorder(refused, RecordingSettings{setting});
        EXPECT_FALSE(recorder.IsOpen()) << setting.name << " " << setting.value;
        EXPECT_EQ(recorder.OpenError(), "the setting '" + setting.name + "' '" + setting.value + "' cannot be recorded");
    }
    // The settings are checked before the file is opened, so a refusal leaves nothing behind.
    EXPECT_FALSE(std::filesystem::exists(refused));
}

// The preferences a run started from go behind its settings, a "> " line for each line of the store's
// text, and read back to the same text; a text the store would not read back is not recorded.
TEST_F(InputFileTest, ARecordingKeepsThePreferencesItsRunStartedFrom) {
    PreferenceStore store;
    // Holds a tab, which separates the store's fields, a newline, which ends its lines, and a
    // character of two bytes in UTF-8. The first two have to be escaped to keep the entry on one
    // line; the last goes through unchanged.
    store.SetString("name", "a tab\there, a line\nthere, \xC3\xA9");
    store.SetInt("count", 7);
    const std::string text = store.Text();
    const auto path = directory / "with-preferences.txt";
    InputFrame held;
    held.controller.connectionState = ControllerConnectionState::Connected;
    {
        InputRecorder recorder(path, RecordingSettings{{"seed", "7"}}, text);
        ASSERT_TRUE(recorder.IsOpen()) << recorder.OpenError();
        recorder.Write(1, held);
        EXPECT_TRUE(recorder.Close());
    }
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The count comes after the store's integer first, then its string, although the string was
    // set first. The closing line counts three: the store's header and two entries.
    EXPECT_EQ(lines, (std::vector<std::string>{"# velmora input recording 4", "seed 7", "> VelmoraPreferences 1", "> i\tcount\t7",
                                               "> s\tname\ta tab\\there, a line\\nthere, \xC3\xA9",
                                               "# end of head: 3 lines of preferences", InputFrameText::Write(1, held)}));
    std::string error;
    const auto replay = InputReplay::Load(path, error);
    ASSERT_TRUE(replay) << error;
    ASSERT_TRUE(replay->Preferences());
    EXPECT_EQ(*replay->Preferences(), text);
    EXPECT_EQ(replay->FrameCount(), 1u);

    const auto refused = directory / "refused.txt";
    // The recorder checks the text as the store would read it, and a number with leading zeros
    // fails there. The line in the message is that of the store's text, not of a recording, since
    // none exists yet.
    InputRecorder recorder(refused, RecordingSettings{}, std::string("VelmoraPreferences 1\ni\tcount\t007\n"));
    EXPECT_FALSE(recorder.IsOpen());
    EXPECT_EQ(recorder.OpenError(), "the preferences cannot be recorded: line 2: bad integer");
    EXPECT_FALSE(std::filesystem::exists(refused));
}

// Neither reader may hang on a FIFO, fill memory from a device or read past its cap.
TEST_F(InputFileTest, OnlyRegularFilesWithinTheCapAreRead) {
    const auto fifo = directory / "fifo";
    // Nobody writes to this FIFO, so a plain blocking open for reading would wait for ever.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto bigScript = directory / "big-script.txt";
    {
        std::ofstream out(bigScript);
        const std::string line = "hold 0.1\n";
        // Goes on until the cap is passed. At 9 bytes a line and a cap of 1048576, that is 116509
        // lines or 1048581 bytes, 5 more than allowed.
        for (std::size_t written = 0; written <= InputScript::MaximumFileBytes; written += line.size()) out << line;
    }
    struct Case {
        std::filesystem::path path;
        std::string reason;
    };
    // Reading the zero device would never come to an end, so the kind of file has to be known
    // before its content is read. The missing file shows that the system's own reason is passed
    // on.
    const Case cases[] = {
        {"/dev/zero", "not a regular file"},
        {fifo, "not a regular file"},
        {directory, "not a regular file"},
        {directory / "missing.txt", "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Both loaders are held to the same wording, which is why one expected text serves for the
        // two of them.
        EXPECT_EQ(InputScript::Load(c.path, error), nullptr) << c.path;
        EXPECT_EQ(error, "cannot read " + c.path.string() + ": " + c.reason);
        EXPECT_EQ(InputReplay::Load(c.path, error), nullptr) << c.path;
        EXPECT_EQ(error, "cannot read " + c.path.string() + ": " + c.reason);
    }
    std::string error;
    EXPECT_EQ(InputScript::Load(bigScript, error), nullptr);
    EXPECT_EQ(error, "cannot read " + bigScript.string() + ": larger than 1048576 bytes");
}

TEST_F(InputFileTest, AWriteThatFailsIsReportedAtOnceAndWhenTheRecordingStops) {
    World world;
    InputSystem& input = world.GetSubsystem<InputSystem>();
    // This device can be opened, but each write to it fails for lack of space. Starting therefore
    // succeeds and the trouble shows only once something is written out.
    ASSERT_TRUE(input.StartRecording("/dev/full"));
    // Far more frames than the failure needs, to show that it is reported once and not again with
    // each frame that follows.
    for (int i = 0; i < 200; ++i) world.Step();
    const auto errors = Log::Lines(LogLevel::Error);
    // Has to hold before the first entry is looked at below.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(Log::Lines());
    EXPECT_TRUE(errors[0].starts_with("Could not write the input recording /dev/full at frame ")) << errors[0];
    // Stopping still answers that the recording failed, but adds no second error to the log.
    EXPECT_FALSE(input.StopRecording());
    EXPECT_EQ(Log::Lines(LogLevel::Error).size(), 1u);
}

// Runs `body` in a child process and returns how the child ended (waitpid's status).
int InChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    // The child leaves through _exit, which runs no exit handlers and flushes no inherited
    // streams. A return from here would let it carry on with the remaining tests as a second copy
    // of the process.
    if (child == 0) ::_exit(body());
    int status = -1;
    // The status -1 stands for a fork or a wait that failed.
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return status;
}

std::string ReadFile(const std::filesystem::path& path) {
    // Opened as binary so that the bytes are compared as they are in the file.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A recording is whole up to its last complete frame however its run ends: killed, every frame it
// had is in the file; stopped by the file-size limit (the signal ignored, as the game ignores it),
// the part of the line that went out is cut off again and the failure is said.
TEST_F(InputFileTest, ARecordingIsWholeUpToItsLastFrameWhenItsRunIsKilledOrHitsTheSizeLimit) {
    // The limit falls in the middle of frame 21's line.
    std::size_t whole = InputRecorder::Header.size() + 1 + InputRecorder::HeadEnd(std::nullopt).size() + 1;
    // Summed frame by frame because the number is part of the line, so frames from 10 on are a
    // character longer than those before.
    for (int frame = 1; frame <= 20; ++frame) whole += InputFrameText::Write(frame, InputFrame()).size() + 1;
    // Ten bytes more than twenty whole frames. A line has 23 fields and is longer than that, so
    // frame 21 goes out only in part.
    const std::size_t limit = whole + 10;
    const auto record = [](const std::filesystem::path& path) {
        // Held by pointer and handed back open, so that the caller decides when, or whether, it is
        // closed.
        auto recorder = std::make_unique<InputRecorder>(path);
        for (int frame = 1; frame <= 50; ++frame) recorder->Write(frame, InputFrame());
        return recorder;
    };
    struct Case {
        const char* name;
        std::function<int(const std::filesystem::path&)> run;
        int frames;  // in the file afterwards
    };
    const Case cases[] = {
        {"killed", [&](const std::filesystem::path& path) {
             // Kept alive until the signal, which runs no destructor. Finding all 50 frames
             // afterwards means that each one had reached the system by the end of its Write, not
             // in a buffer that Close would have flushed.
             const auto recorder = record(path);
             ::raise(SIGKILL);
             return 1;
         }, 50},
        {"size limit", [&](const std::filesystem::path& path) {
             // Set in the child, so the limit and the ignored signal end with it and the test's
             // own process can go on writing. Left at its default, the signal would end the child
             // before the write could return its error.
             const rlimit cap{limit, limit};
             if (::setrlimit(RLIMIT_FSIZE, &cap) != 0 || ::signal(SIGXFSZ, SIG_IGN) == SIG_ERR) return 2;
             const auto recorder = record(path);
             // The log has to be looked at here: the child's memory is a copy, and the parent does
             // not see what was logged in it.
             const bool said = Log::Contains("Could not write the input recording " + path.string() +
                                             " at frame 21: writing failed: File too large; the recording stops there.");
             // The exit code tells the parent which part went wrong: 2 for the set-up of the
             // limit, 3 for the recorder, 0 when it failed, said so and also answered false from
             // Close.
             return recorder->Failed() && !recorder->Close() && said ? 0 : 3;
         }, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = directory / (std::string(c.name) + ".txt");
        const int status = InChild([&] { return c.run(path); });
        // The killed child must have ended by that very signal, the other by its own exit with 0.
        // An ordinary exit of the first would mean that it got past the signal.
        if (std::string(c.name) == "killed") EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        else EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        const std::string text = ReadFile(path);
        ASSERT_FALSE(text.empty());
        // The ten bytes that went out of frame 21 have no newline. A text ending in one shows that
        // they were taken off again.
        EXPECT_EQ(text.back(), '\n');
        std::string error;
        const auto replay = InputReplay::Load(path, error);
        ASSERT_TRUE(replay) << error;
        // All 50 frames after the kill, and 20 after the limit, the last that fitted whole.
        EXPECT_EQ(replay->FrameCount(), static_cast<std::size_t>(c.frames));
    }
}

// A recording never waits on a FIFO (with or without a reader), nor writes into a socket, a directory
// or over an existing file's kind; a regular file is cut to the recording and a character device
// takes it as a sink.
TEST_F(InputFileTest, ARecordingGoesOnlyToARegularFileOrACharacterDevice) {
    const auto fifo = directory / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto socketPath = directory / "socket";
    // Binding the socket creates its entry in the directory, which is all that is needed here;
    // nothing listens or connects.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address has a fixed array for the path. A longer path would be shortened by the copy
    // below, and the socket would then appear under another name.
    ASSERT_LT(socketPath.string().size(), sizeof(address.sun_path));
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    const std::string only = "; a recording is written only to a regular file or a character device";
    struct Case {
        std::filesystem::path path;
        std::string why;
        bool withReader = false;
    };
    // The FIFO comes twice because its behaviour differs: without a reader a blocking open for
    // writing waits, while with one it succeeds and would let the recorder in.
    const Case cases[] = {
        {fifo, "a FIFO" + only},
        {fifo, "a FIFO" + only, true},
        {socketPath, "a socket" + only},
        {directory, "a directory" + only},
    };
    for (const Case& c : cases) {
        // A reader that never reads: a recorder that opened the FIFO would fill it and wait.
        const int reader = c.withReader ? ::open(c.path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        if (c.withReader) {
            ASSERT_GE(reader, 0);
        }
        // Cleared for each case, since the FIFO's two cases expect the same message and the second
        // could otherwise find the first one's.
        Log::Clear();
        World world;
        InputSystem& input = world.GetSubsystem<InputSystem>();
        std::string why;
        // The reason is given to the caller and also logged, there with the path in front of it.
        EXPECT_FALSE(input.StartRecording(c.path, &why)) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
        EXPECT_TRUE(Log::Contains("Could not create the input recording " + c.path.string() + ": " + c.why))
            << ::testing::PrintToString(Log::Lines());
        EXPECT_FALSE(input.IsRecording());
        if (reader >= 0) ::close(reader);
    }
    ::close(listener);
    // Still a FIFO: the refused attempts did not replace it with a regular file of the same name.
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);

    const auto earlier = directory / "earlier.txt";
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the recorder opens it.
    std::ofstream(earlier) << "a longer text than the header it is replaced by, so nothing of it may remain\n";
    for (const std::filesystem::path& path : {earlier, std::filesystem::path("/dev/null")}) {
        InputRecorder recorder(path);
        EXPECT_TRUE(recorder.IsOpen()) << path << ": " << recorder.OpenError();
        recorder.Write(1, InputFrame());
        EXPECT_TRUE(recorder.Close()) << path;
    }
    std::string error;
    auto replay = InputReplay::Load(earlier, error);
    // Remains of the longer text behind the new frame would make the replay refuse the file or
    // count differently.
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->FrameCount(), 1u);
}

// The recorder never writes what the replay would refuse to read.
TEST_F(InputFileTest, ARecordingStopsBeforeItOutgrowsItsCapAndWhatItKeptReplays) {
    const auto path = directory / "capped.txt";
    // Frames 1 to 5 have numbers of one digit, so their lines are equally long and one length
    // serves for all.
    const std::size_t line = InputFrameText::Write(1, InputFrame()).size() + 1;
    const std::size_t head = InputRecorder::Header.size() + 1 + InputRecorder::HeadEnd(std::nullopt).size() + 1;
    {
        // Room for the head and exactly three frames. Frame 4 would pass the cap by its whole
        // line, so it is turned away before any of it is written; frame 5 comes after the
        // recording has stopped.
        InputRecorder recorder(path, head + 3 * line);
        for (int frame = 1; frame <= 5; ++frame) recorder.Write(frame, InputFrame());
        EXPECT_TRUE(recorder.Failed());
        EXPECT_FALSE(recorder.Close());
    }
    // Names the first frame that did not fit and the cap it was measured against.
    EXPECT_TRUE(Log::Contains("Could not write the input recording " + path.string() + " at frame 4: it would grow past " +
                              std::to_string(head + 3 * line) + " bytes; the recording stops there."));
    std::string error;
    auto replay = InputReplay::Load(path, error);
    ASSERT_TRUE(replay) << error;
    // Three frames, the last of which ends exactly on the cap: a recording may reach the limit but
    // not pass it.
    EXPECT_EQ(replay->FrameCount(), 3u);
}

TEST(InputRecording, AFileThatCannotBeCreatedIsReported) {
    Log::Clear();
    World world;
    InputSystem& input = world.GetSubsystem<InputSystem>();
    // Neither of the two directories above the file exists, and the recorder does not create them.
    const auto path = EngineTest::UniqueTempPath("no-such-dir") / "x" / "rec.txt";
    EXPECT_FALSE(input.StartRecording(path));
    EXPECT_FALSE(input.IsRecording());
    EXPECT_TRUE(Log::Contains("Could not create the input recording " + path.string() + ": No such file or directory"));
}

TEST(InputRecording, AfterTheLastFrameTheDevicesStayAsRecordedButEventsEnd) {
    InputFrame last;
    last.controller.connectionState = ControllerConnectionState::Connected;
    last.AddKeyDown(KeyCode::Escape);
    World world;
    InputSystem& input = world.GetSubsystem<InputSystem>();
    // A replay can be built straight from frames, with no file or text involved. This one has a
    // single frame.
    input.SetSource(std::make_unique<InputReplay>(std::vector<InputFrame>{last}));
    world.Step();
    EXPECT_TRUE(input.Keys().GetKeyDown(KeyCode::Escape));
    // The second step has no recorded frame left. The key press is an event of the first frame and
    // is gone, while the connection is a state and stays as it was last recorded.
    world.Step();
    EXPECT_FALSE(input.Keys().GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(input.Controller().Device().connectionState, ControllerConnectionState::Connected);
    EXPECT_TRUE(input.Source()->Finished());
}

}  // namespace
}  // namespace Engine
