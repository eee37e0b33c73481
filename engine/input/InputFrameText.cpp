/*
 * Converts one input frame to a line of space-separated numbers and back. Write and Read must keep
 * the same field order: 23 fixed fields, from the frame number to the re-centre flag, then one
 * number for each key. Write appends without checking, while Read parses through Reader and then
 * checks ranges, finiteness and unit length before it hands anything to the caller.
 */
#include "engine/input/InputFrameText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include <fmt/format.h>

namespace Engine {

namespace {

// Without a format or precision, to_chars writes the shortest text that parses back to the same
// float, so a value survives the round trip exactly. It also ignores the locale.
void Append(std::string& out, float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) end = buffer;
    out.push_back(' ');
    out.append(buffer, end);
}

void Append(std::string& out, long long value) {
    char buffer[24];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) end = buffer;
    out.push_back(' ');
    out.append(buffer, end);
}

// Walks the line token by token without copying; the tokens are views into the caller's text. Only
// the space character separates, and runs of spaces count as one.
class Reader {
public:
    explicit Reader(std::string_view text) : rest(text) {}

    bool Next(std::string_view& token) {
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        if (rest.empty()) return false;
        const auto space = rest.find(' ');
        token = rest.substr(0, space);
        // With no further space the token is the whole remainder, so everything is consumed and
        // the next call returns false.
        rest.remove_prefix(space == std::string_view::npos ? rest.size() : space);
        return true;
    }
    template <class T>
    bool Number(T& value) {
        std::string_view token;
        if (!Next(token)) return false;
        auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        // The whole token must be used up: "12x" parses as 12 but stops before the x, so it is
        // refused.
        return error == std::errc() && end == token.data() + token.size();
    }
    bool Flag(bool& value) {
        int number = 0;
        if (!Number(number) || (number != 0 && number != 1)) return false;
        value = number == 1;
        return true;
    }

private:
    std::string_view rest;
};

// Needed because from_chars accepts "inf" and "nan" as floats.
bool Finite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Rotations are made unit by the script's look-ups and turns; float rounding keeps them well inside
// this.
bool IsUnit(const Quaternion& q) { return std::fabs(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w - 1.0f) <= 1e-3f; }

bool OnPad(float v) { return v >= 0.0f && v <= 1.0f; }

}  // namespace

std::string InputFrameText::Write(long long frameNumber, const InputFrame& frame) {
    const ControllerState& c = frame.controller;
    std::string out;
    out.reserve(256);
    Append(out, frameNumber);
    // Append puts a space before every value; the one before the first field is dropped, so " 12"
    // becomes "12".
    out.erase(0, 1);
    Append(out, static_cast<long long>(c.connectionState));
    Append(out, static_cast<long long>(c.handedness));
    Append(out, static_cast<long long>(c.isTouching));
    Append(out, c.touchPos.x);
    Append(out, c.touchPos.y);
    Append(out, static_cast<long long>(c.clickButtonState));
    Append(out, static_cast<long long>(c.appButtonState));
    // Quaternion parts go out as x, y, z, w, the order in which Read takes them.
    for (float v : {c.orientation.x, c.orientation.y, c.orientation.z, c.orientation.w}) Append(out, v);
    for (float v : {c.gyro.x, c.gyro.y, c.gyro.z}) Append(out, v);
    for (float v : {frame.headPosition.x, frame.headPosition.y, frame.headPosition.z}) Append(out, v);
    for (float v : {frame.headRotation.x, frame.headRotation.y, frame.headRotation.z, frame.headRotation.w}) Append(out, v);
    Append(out, static_cast<long long>(frame.recenter));
    for (std::size_t i = 0; i < frame.keyCount; ++i) Append(out, static_cast<long long>(frame.keysDown[i]));
    return out;
}

// Fills a local frame and copies it out only after every check has passed, so on failure the
// caller's frame and number are unchanged and why holds the reason.
bool InputFrameText::Read(std::string_view line, long long& frameNumber, InputFrame& frame, std::string& why) {
    Reader r(line);
    InputFrame f;
    long long number = 0;
    int connection = 0, handedness = 0;
    const auto malformed = [&] {
        why = "not a recorded frame";
        return false;
    };
    if (!r.Number(number) || !r.Number(connection) || !r.Number(handedness)) return malformed();
    // Checked before the casts so that only declared enum values get through: a handedness of -1
    // is Error and valid, a connection of 5 is refused.
    if (connection < 0 || connection > 4 || handedness < -1 || handedness > 1) return malformed();
    f.controller.connectionState = static_cast<ControllerConnectionState>(connection);
    f.controller.handedness = static_cast<ControllerHandedness>(handedness);
    ControllerState& c = f.controller;
    if (!r.Flag(c.isTouching) || !r.Number(c.touchPos.x) || !r.Number(c.touchPos.y) || !r.Flag(c.clickButtonState) ||
        !r.Flag(c.appButtonState)) {
        return malformed();
    }
    if (!r.Number(c.orientation.x) || !r.Number(c.orientation.y) || !r.Number(c.orientation.z) ||
        !r.Number(c.orientation.w)) {
        return malformed();
    }
    if (!r.Number(c.gyro.x) || !r.Number(c.gyro.y) || !r.Number(c.gyro.z)) return malformed();
    if (!r.Number(f.headPosition.x) || !r.Number(f.headPosition.y) || !r.Number(f.headPosition.z)) return malformed();
    if (!r.Number(f.headRotation.x) || !r.Number(f.headRotation.y) || !r.Number(f.headRotation.z) ||
        !r.Number(f.headRotation.w)) {
        return malformed();
    }
    if (!r.Flag(f.recenter)) return malformed();
    std::string_view token;
    // Whatever follows the fixed fields is a key; a line that ends here has none.
    while (r.Next(token)) {
        int key = 0;
        auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), key);
        if (error != std::errc() || end != token.data() + token.size() || key <= 0 || key > 511) return malformed();
        // AddKeyDown silently ignores a key once the array is full, so the excess is caught here
        // instead of being lost.
        if (f.keyCount == f.keysDown.size()) {
            why = fmt::format("more than {0} keys", f.keysDown.size());
            return false;
        }
        f.AddKeyDown(static_cast<KeyCode>(key));
    }
    const Quaternion& o = c.orientation;
    const Quaternion& h = f.headRotation;
    // Runs before the range and unit checks so that a NaN is reported as such; for gyro and head
    // position it is the only check on the value.
    if (!Finite({c.touchPos.x, c.touchPos.y, o.x, o.y, o.z, o.w, c.gyro.x, c.gyro.y, c.gyro.z, f.headPosition.x,
                 f.headPosition.y, f.headPosition.z, h.x, h.y, h.z, h.w})) {
        why = "a value that is not a finite number";
        return false;
    }
    if (!OnPad(c.touchPos.x) || !OnPad(c.touchPos.y)) {
        why = "touch position outside 0..1";
        return false;
    }
    // The tolerance applies to the squared length: 1.0005 passes, 1.002 does not.
    if (!IsUnit(o)) {
        why = "controller orientation is not a unit quaternion";
        return false;
    }
    if (!IsUnit(h)) {
        why = "head rotation is not a unit quaternion";
        return false;
    }
    frameNumber = number;
    frame = f;
    return true;
}

}  // namespace Engine
