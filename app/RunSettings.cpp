#include "app/RunSettings.h"

#include <charconv>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "app/Content.h"
#include "common/content/ApplicationScene.h"
#include "engine/input/InputReplay.h"

namespace Velmora::App {

namespace {

constexpr const char* Names[] = {"seed", "autopilot", "game", "level"};
constexpr const char* NoIndex = "none";

std::string IndexText(const std::optional<int>& index) { return index ? std::to_string(*index) : NoIndex; }

// A number as the recorder writes it: plain decimal, no leading zeros.
std::string ReadCanonicalDecimal(const std::string& text, std::uint64_t max, std::uint64_t& value) {
    std::string why = ReadDecimal(text, 0, max, value);
    if (why.empty() && text != std::to_string(value)) why = fmt::format("'{0}' is not written as the game writes numbers", text);
    return why;
}

// A game or level index as the recording holds it: "none" or a number in the command line's range.
std::string ReadIndex(const std::string& text, std::optional<int>& index) {
    if (text == NoIndex) {
        index.reset();
        return {};
    }
    std::uint64_t value = 0;
    std::string why = ReadCanonicalDecimal(text, PlayOptions::MaximumIndex, value);
    if (why.empty()) index = static_cast<int>(value);
    return why;
}

// The run a recording describes; false, with `why`, for settings its writer never writes. Whether the
// autopilot played is checked but changes nothing: its run is all in the recorded input.
struct RecordedRun {
    std::uint64_t seed = 0;
    std::optional<int> game;
    std::optional<int> level;

    bool Read(const Engine::RecordingSettings& settings, std::string& why) {
        for (std::size_t i = 0; i < std::size(Names); ++i) {
            if (i >= settings.size()) {
                why = fmt::format("the setting {0} is missing", Names[i]);
                return false;
            }
            const Engine::RecordingSetting& setting = settings[i];
            if (setting.name != Names[i]) {
                why = fmt::format("the setting {0} where {1} was due", setting.name, Names[i]);
                return false;
            }
            std::string wrong;
            if (i == 0) wrong = ReadCanonicalDecimal(setting.value, UINT64_MAX, seed);
            else if (i >= 2) wrong = ReadIndex(setting.value, i == 2 ? game : level);
            else if (setting.value != "yes" && setting.value != "no") wrong = fmt::format("'{0}' is neither yes nor no", setting.value);
            if (!wrong.empty()) {
                why = fmt::format("the setting {0}: {1}", setting.name, wrong);
                return false;
            }
        }
        if (settings.size() > std::size(Names)) {
            why = fmt::format("the setting {0}, which this game does not know", settings[std::size(Names)].name);
            return false;
        }
        return true;
    }
};

// Where a run goes after boot, as the play director takes the game and level asked for: nowhere (it
// stays in the hub it boots into) when neither was, else to that game (the boot game for a level
// asked for alone, as recordings of older runs hold) and that level (0 for a game asked for alone).
// Settings that go to one place play one run.
struct Destination {
    int game = 0;
    int level = 0;
    bool operator==(const Destination&) const = default;
};

std::optional<Destination> DestinationOf(const std::optional<int>& game, const std::optional<int>& level) {
    if (!game && !level) return std::nullopt;
    return Destination{game.value_or(Common::Content::ApplicationScene::BootGame), level.value_or(0)};
}

}  // namespace

std::string LevelWithoutGame(const PlayOptions& options) {
    if (!options.level || options.game) return {};
    return fmt::format("--level {0} needs --game to say which game's level it is (without --game the run stays in the hub).",
                       *options.level);
}

std::string ReadDecimal(std::string_view text, std::uint64_t min, std::uint64_t max, std::uint64_t& value) {
    const char* end = text.data() + text.size();
    std::uint64_t read = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), end, read);
    if (text.empty() || ptr != end || ec == std::errc::invalid_argument)
        return fmt::format("'{0}' is not a decimal number", text);
    if (ec == std::errc::result_out_of_range || read < min || read > max)
        return fmt::format("{0} is not between {1} and {2}", text, min, max);
    value = read;
    return {};
}

Engine::RecordingSettings RunSettings::Of(const PlayOptions& options) {
    return {{Names[0], std::to_string(options.Seed())},
            {Names[1], options.autopilot ? "yes" : "no"},
            {Names[2], IndexText(options.game)},
            {Names[3], IndexText(options.level)}};
}

RunSettings::Outcome RunSettings::Take(const Engine::InputReplay& replay, PlayOptions& options, std::ostream& err) {
    if (replay.FormatVersion() < 2) {
        // The options are the run's, as they are for a run of no recording.
        if (const std::string why = LevelWithoutGame(options); !why.empty()) {
            err << "velmora: " << why << "\n";
            return Outcome::Contradicted;
        }
        return Outcome::Taken;
    }
    RecordedRun recorded;
    std::string why;
    // The game's recorder has kept the preferences its run started from since the third format.
    if (replay.FormatVersion() >= 3 && !replay.Preferences()) why = "the preferences its run started from are missing";
    if (!why.empty() || !recorded.Read(replay.Settings(), why)) {
        err << fmt::format("velmora: input recording {0}: {1}\n", options.replay, why);
        return Outcome::Malformed;
    }
    const auto contradiction = [&](const char* option, const std::string& given, const std::string& holds) {
        err << fmt::format("velmora: --{0} {1} contradicts the recording {2}, which {3}.\n", option, given, options.replay, holds);
        return Outcome::Contradicted;
    };
    if (options.seed && *options.seed != recorded.seed)
        return contradiction("seed", std::to_string(*options.seed), fmt::format("was made with seed {0}", recorded.seed));
    // What the options say, each one not given being the recording's, against what the recording does.
    const std::optional<Destination> goes = DestinationOf(recorded.game, recorded.level);
    if (DestinationOf(options.game ? options.game : recorded.game, options.level ? options.level : recorded.level) != goes) {
        if (!goes) return contradiction(options.game ? "game" : "level", IndexText(options.game ? options.game : options.level),
                                        "asked for no game");
        if (options.game && *options.game != goes->game)
            return contradiction("game", IndexText(options.game), fmt::format("asked for game {0}", goes->game));
        return contradiction("level", IndexText(options.level), fmt::format("asked for level {0} of game {1}", goes->level, goes->game));
    }
    options.seed = recorded.seed;
    options.game = recorded.game;
    options.level = recorded.level;
    return Outcome::Taken;
}

}  // namespace Velmora::App
