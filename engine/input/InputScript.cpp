/*
 * Turns a text script into a list of steps and plays them into the input frame as time passes.
 * Parse checks each line fully before playback, so an error names its line and no partial script
 * comes back. Sample runs steps in order, several in one frame if they finish at once, and stops
 * at the first that needs more time. Advance carries out one step, keeping its progress in phase,
 * startTime and startRotation, which Sample resets when the step begins. Steps write only the
 * fields they change; the rest of the frame stays as the caller passed it in.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include <fmt/format.h>
#include "engine/input/ControllerMotion.h"
#include "engine/input/InputFile.h"

namespace Engine {

namespace {

// Frame times add up in binary; a step due "at" a time is due a hair before it.
constexpr double Tolerance = 1e-6;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The words are views into `line`, so they are valid only while the script's text is. A carriage
// return counts as white space, so lines ending in "\r\n" split the same way.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t begin = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > begin) words.push_back(line.substr(begin, i - begin));
    }
    return words;
}

// from_chars takes a leading minus but no plus, so the plus is dropped by hand. The whole word
// must be used up, so "1.5s" is refused, and "inf" and "nan", which from_chars accepts, fail the
// isfinite test.
bool Number(std::string_view word, double& value) {
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

// Names match in any case. Other words must be a whole decimal number from 1 to 511: "27" passes,
// while "0", "512" and "27x" do not. `key` is left alone on failure.
bool KeyByName(std::string_view word, KeyCode& key) {
    const std::string name = Lower(word);
    static const std::pair<const char*, KeyCode> names[] = {
        {"escape", KeyCode::Escape}, {"alpha1", KeyCode::Alpha1}, {"alpha2", KeyCode::Alpha2},
        {"alpha3", KeyCode::Alpha3}, {"alpha4", KeyCode::Alpha4}, {"p", KeyCode::P},
        {"t", KeyCode::T},
    };
    for (const auto& [text, code] : names) {
        if (name == text) {
            key = code;
            return true;
        }
    }
    int number = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (error != std::errc() || end != word.data() + word.size() || number <= 0 || number > 511) return false;
    key = static_cast<KeyCode>(number);
    return true;
}

// The rotation that points forward at `direction`; straight ahead when it vanishes.
Quaternion Pointing(const Vector3& direction) { return Quat::LookRotation(direction, Vector::Up()); }

}  // namespace

// Returns null with `error` set at the first bad line. Empty text, or text with nothing but
// comments, gives a valid script without steps.
std::unique_ptr<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    std::vector<Step> steps;
    int lineNumber = 0;
    std::size_t position = 0;
    while (position <= text.size()) {
        // A last line without a newline makes find return npos, which min turns into the end of
        // the text.
        const std::size_t end = std::min(text.find('\n', position), text.size());
        std::string_view line = text.substr(position, end - position);
        position = end + 1;
        ++lineNumber;
        // A comment may follow a step on its line; what is left of it may be blank, and the line
        // still counts towards lineNumber.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        const std::string verb = Lower(words[0]);
        const std::size_t arguments = words.size() - 1;
        std::vector<double> numbers;
        // Returns nullptr so that a caller can set the error and leave Parse in one statement.
        auto fail = [&](std::string_view why) {
            error = fmt::format("line {0}: {1}", lineNumber, why);
            return nullptr;
        };
        // Reads the words from `first` to the end of the line into `numbers`. The callers test the
        // argument count first, so on success the indexes they use exist.
        auto numbersFrom = [&](std::size_t first) {
            numbers.clear();
            for (std::size_t i = first; i < words.size(); ++i) {
                double value = 0.0;
                if (!Number(words[i], value)) return false;
                numbers.push_back(value);
            }
            return true;
        };
        Step step;
        step.line = lineNumber;
        if (verb == "connect" || verb == "disconnect" || verb == "untouch" || verb == "press" || verb == "release" ||
            verb == "recenter") {
            if (arguments != 0) return fail(fmt::format("'{0}' takes no arguments", verb));
            step.kind = verb == "connect"      ? StepKind::Connect
                        : verb == "disconnect" ? StepKind::Disconnect
                        : verb == "untouch"    ? StepKind::Untouch
                        : verb == "press"      ? StepKind::Press
                        : verb == "release"    ? StepKind::Release
                                               : StepKind::Recenter;
        } else if (verb == "handedness") {
            // A wrong argument count leaves `hand` empty, which matches none of the names and so
            // ends in the same error as an unknown word.
            const std::string hand = arguments == 1 ? Lower(words[1]) : std::string();
            if (hand == "right") step.handedness = ControllerHandedness::Right;
            else if (hand == "left") step.handedness = ControllerHandedness::Left;
            else if (hand == "error") step.handedness = ControllerHandedness::Error;
            else return fail("'handedness' takes right, left or error");
            step.kind = StepKind::Handedness;
        } else if (verb == "aim" || verb == "aimpointer" || verb == "look") {
            if ((arguments != 3 && arguments != 4) || !numbersFrom(1)) return fail(fmt::format("'{0}' takes X Y Z [SECONDS]", verb));
            step.kind = verb == "aim" ? StepKind::Aim : verb == "aimpointer" ? StepKind::AimPointer : StepKind::Look;
            step.point = Vector3(static_cast<float>(numbers[0]), static_cast<float>(numbers[1]), static_cast<float>(numbers[2]));
            // Without a duration the step gets 0 seconds, which Advance takes as turning to the
            // goal at once.
            step.seconds = arguments == 4 ? numbers[3] : 0.0;
            if (step.seconds < 0.0) return fail("a duration cannot be negative");
        } else if (verb == "touch") {
            if (arguments != 2 || !numbersFrom(1)) return fail("'touch' takes X Y");
            step.kind = StepKind::Touch;
            step.from = Vector2(static_cast<float>(numbers[0]), static_cast<float>(numbers[1]));
        } else if (verb == "swipe") {
            if (arguments != 5 || !numbersFrom(1)) return fail("'swipe' takes X0 Y0 X1 Y1 SECONDS");
            step.kind = StepKind::Swipe;
            step.from = Vector2(static_cast<float>(numbers[0]), static_cast<float>(numbers[1]));
            step.to = Vector2(static_cast<float>(numbers[2]), static_cast<float>(numbers[3]));
            step.seconds = numbers[4];
            // Advance divides by this duration to place the finger, so zero must not get through.
            if (!(step.seconds > 0.0)) return fail("a swipe takes a duration above 0");
        } else if (verb == "click" || verb == "app" || verb == "hold") {
            if (arguments != 1 || !numbersFrom(1)) return fail(fmt::format("'{0}' takes SECONDS", verb));
            step.kind = verb == "click" ? StepKind::Click : verb == "app" ? StepKind::App : StepKind::Hold;
            step.seconds = numbers[0];
            // Zero is allowed: "click 0" shows the button down in one frame and up in the next.
            if (step.seconds < 0.0) return fail("a duration cannot be negative");
        } else if (verb == "key") {
            if (arguments != 1 || !KeyByName(words[1], step.key)) return fail("'key' takes a key name or number");
            step.kind = StepKind::Key;
        } else {
            return fail(fmt::format("unknown step '{0}'", words[0]));
        }
        // Both ends are tested for both kinds. A touch sets only `from`, so its `to` is tested
        // with the value a new Step has.
        if ((step.kind == StepKind::Touch || step.kind == StepKind::Swipe) &&
            (step.from.x < 0 || step.from.x > 1 || step.from.y < 0 || step.from.y > 1 || step.to.x < 0 ||
             step.to.x > 1 || step.to.y < 0 || step.to.y > 1)) {
            return fail("pad positions run from 0 to 1");
        }
        steps.push_back(step);
        if (end == text.size()) break;
    }
    error.clear();
    return std::make_unique<InputScript>(std::move(steps));
}

std::unique_ptr<InputScript> InputScript::Load(const std::filesystem::path& path, std::string& error) {
    return ParseInputFile<InputScript>(path, MaximumFileBytes, error);
}

InputScript::InputScript(std::vector<Step> steps) : steps(std::move(steps)) {}

// Expects `time` to run on from call to call, as a step's elapsed time is the difference from the
// frame it began in.
void InputScript::Sample(double time, double deltaTime, InputFrame& frame) {
    while (current < steps.size()) {
        // A step's clock starts at the frame in which its turn comes, not at the exact moment the
        // previous one was due to end. The rotation is taken here, after earlier steps of the same
        // frame have had their effect, so a timed turn starts from where they left it.
        if (!started) {
            started = true;
            phase = 0;
            startTime = time;
            startRotation = steps[current].kind == StepKind::Look ? frame.headRotation : frame.controller.orientation;
        }
        // False keeps the same step for the next frame; true lets the next one start in this
        // frame. In "connect", "touch 0.5 0.5", "hold 1" all three begin in the same frame, and
        // whatever follows waits for the hold.
        if (!Advance(steps[current], time, frame)) break;
        ++current;
        started = false;
    }

    // The gyro reports the turn since the last frame, in the controller's own axes.
    ControllerState& c = frame.controller;
    // Worked out after the loop so that it covers the turns of all steps run in this frame. It
    // also runs when the script is over, so the gyro does not keep the value of the last turn.
    c.gyro = ControllerMotion::Gyro(previousOrientation, c.orientation, deltaTime);
    previousOrientation = c.orientation;
}

// Called once a frame with the same step until it returns true. The phase tells a step with
// several stages which one it has reached.
bool InputScript::Advance(const Step& step, double time, InputFrame& frame) {
    ControllerState& c = frame.controller;
    const double elapsed = time - startTime;
    // A press on an untouched pad lands at its centre, while a finger already down keeps its
    // place. Releasing also lifts the finger, as both flags follow `down`.
    auto press = [&](bool down) {
        if (down && !c.isTouching) c.touchPos = Vector2(0.5f, 0.5f);
        c.clickButtonState = down;
        c.isTouching = down;
    };
    // Lets go in phase 0 and reports done one frame later.
    auto letGo = [&](auto&& release) {
        // The extra frame makes the release visible: if "untouch" finished at once, a "touch"
        // after it would set the flag again in the same frame and the lift would never show.
        if (phase == 0) {
            release();
            phase = 1;
            return false;
        }
        return true;
    };
    switch (step.kind) {
        case StepKind::Connect: c.connectionState = ControllerConnectionState::Connected; return true;
        case StepKind::Disconnect: c.connectionState = ControllerConnectionState::Disconnected; return true;
        case StepKind::Handedness: c.handedness = step.handedness; return true;
        case StepKind::Aim:
        case StepKind::AimPointer:
        case StepKind::Look: {
            // A look turns the head, and its point is seen from the head's position; the aims turn
            // the controller, and their point is taken from the origin.
            Quaternion& target = step.kind == StepKind::Look ? frame.headRotation : c.orientation;
            const Vector3 origin = step.kind == StepKind::Look ? frame.headPosition : Vector::Zero();
            // Worked out again each frame, so a timed look follows a head that moves meanwhile.
            // Without a pointerAim function, "aimpointer" acts as "aim".
            const Quaternion goal = step.kind == StepKind::AimPointer && pointerAim ? pointerAim(step.point)
                                                                                   : Pointing(step.point - origin);
            // The last frame sets the goal itself, so no rounding from the interpolation remains.
            // With 0.5 seconds, an elapsed time of 0.4999995 already counts as the end. The first
            // test also keeps a zero duration away from the division below.
            if (step.seconds <= 0.0 || elapsed + Tolerance >= step.seconds) {
                target = goal;
                return true;
            }
            // Interpolates from the rotation at the step's start, not from the current one, so the
            // share turned depends on time alone: 0.5 of 2 seconds is a quarter of the way.
            target = Quat::Slerp(startRotation, goal, static_cast<float>(elapsed / step.seconds));
            return false;
        }
        // Finishes at once and leaves the finger down, so later steps run with the pad touched
        // until one of them lifts it.
        case StepKind::Touch:
            c.isTouching = true;
            c.touchPos = step.from;
            return true;
        case StepKind::Untouch:
            return letGo([&] {
                c.isTouching = false;
                c.clickButtonState = false;
            });
        case StepKind::Press: press(true); return true;
        case StepKind::Release: return letGo([&] { press(false); });
        case StepKind::Click:
        case StepKind::App: {
            bool& button = step.kind == StepKind::Click ? c.clickButtonState : c.appButtonState;
            if (phase == 0) {
                // A click goes through press because it needs a finger on the pad as well; the app
                // button is a flag of its own.
                if (step.kind == StepKind::Click) press(true);
                else button = true;
                phase = 1;
                return false;
            }
            if (phase == 1) {
                // The time runs from the frame the button went down. Releasing takes a frame of
                // its own before phase 2 reports done, so two clicks in a row are seen as two.
                if (elapsed + Tolerance < step.seconds) return false;
                if (step.kind == StepKind::Click) press(false);
                else button = false;
                phase = 2;
                return false;
            }
            return true;
        }
        // Puts the finger down at `from`, moves it by elapsed time, then lifts it in a later
        // frame. With 1 second and frames 0.25 apart, it moves by quarters, is at `to` at 1.0,
        // lifts at 1.25, and the next step starts at 1.5.
        case StepKind::Swipe: {
            if (phase == 0) {
                c.isTouching = true;
                c.touchPos = step.from;
                phase = 1;
                return false;
            }
            if (phase == 1) {
                const double t = elapsed / step.seconds;
                // The tolerance lets a frame a hair past the end still count as the end, and min
                // keeps it from overshooting. At a share of 1 `to` is used directly, so rounding
                // cannot push the position outside the pad's range.
                if (t <= 1.0 + Tolerance) {
                    const float f = static_cast<float>(std::min(t, 1.0));
                    c.touchPos = f >= 1.0f ? step.to : step.from + (step.to - step.from) * f;
                    return false;
                }
                // touchPos is not changed by the lift, so the release happens where the finger
                // last was.
                c.isTouching = false;
                c.clickButtonState = false;
                phase = 2;
                return false;
            }
            return true;
        }
        case StepKind::Recenter: frame.recenter = true; return true;
        case StepKind::Key: frame.AddKeyDown(step.key); return true;
        // Changes nothing in the frame, so whatever is pressed or touched stays so. "hold 0" is
        // over in the frame it starts.
        case StepKind::Hold: return elapsed + Tolerance >= step.seconds;
    }
    // The cases above return by themselves; a kind outside them counts as done, so Sample moves
    // past it.
    return true;
}

}  // namespace Engine
