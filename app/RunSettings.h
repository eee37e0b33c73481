#pragma once
// What a recording keeps of its run besides the input, so that a replay plays the same game: the seed,
// whether the autopilot played, and the game and level asked for (and, since the third format, the
// preferences the run started from, which the command line plays the replay against). A replay takes
// them from its recording; a --seed, --game or --level given with it must mean the same.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/input/InputRecorder.h"

namespace Engine {
class InputReplay;
}

namespace Velmora::App {

struct PlayOptions;

// `text` as a number in plain decimal within [min, max], into `value`; otherwise why not. Other forms
// ("010", "+5", "0x10", " 5") are refused: the library conversions would read some as octal or
// saturate what is out of range.
std::string ReadDecimal(std::string_view text, std::uint64_t min, std::uint64_t max, std::uint64_t& value);

// Why a run of `options` would not know which game a --level is of: one asked for without --game.
// Empty when it knows. A recording may hold a level without a game all the same, of a run that took
// it as the boot game's; it replays as it was recorded.
std::string LevelWithoutGame(const PlayOptions& options);

class RunSettings {
public:
    // What a recording of a run with `options` keeps, in the order it is written.
    static Engine::RecordingSettings Of(const PlayOptions& options);

    enum class Outcome {
        Taken,
        Malformed,     // settings the recorder never writes (names, order or values)
        Contradicted,  // an option given says otherwise than the recording, or cannot go with it
    };
    // Takes the recorded run's settings into `options`, explaining on `err` when it cannot. A --game or
    // --level given must mean what the recording's do: go to the same game and level, or, like it,
    // to none. A recording of the first format holds none and leaves `options` as they are (a --level
    // without --game is refused then).
    static Outcome Take(const Engine::InputReplay& replay, PlayOptions& options, std::ostream& err);
};

}  // namespace Velmora::App
