#include "engine/core/EscapeUnprintable.h"

namespace Engine {

namespace {

// Well-formed UTF-8 of characters that show nothing and change how the text around them is laid out.
struct Range {
    char32_t first;
    char32_t last;
};
constexpr Range Invisible[] = {
    {0x0080, 0x009F},  // C1 controls
    {0x061C, 0x061C},  // Arabic letter mark
    {0x200B, 0x200B},  // zero-width space
    {0x200E, 0x200F},  // left-to-right and right-to-left marks
    {0x2028, 0x202E},  // line and paragraph separators, bidirectional embeddings and overrides
    {0x2060, 0x2064},  // word joiner, invisible operators
    {0x2066, 0x206F},  // bidirectional isolates, deprecated format controls
    {0xFEFF, 0xFEFF},  // byte-order mark, zero-width no-break space
    {0xFFF9, 0xFFFB},  // interlinear annotation
};

bool Printable(char32_t point) {
    for (const Range& range : Invisible)
        if (point >= range.first && point <= range.last) return false;
    return true;
}

enum class Sequence { Whole, Unfinished, Malformed };

// The UTF-8 sequence `text` begins with (its first byte at or above 0x80): its length and code point
// when it is whole and well-formed.
Sequence Decode(std::string_view text, std::size_t& length, char32_t& point) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0Fu;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return Sequence::Malformed;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i == text.size()) return Sequence::Unfinished;
        const unsigned char next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return Sequence::Malformed;
        point = (point << 6) | (next & 0x3Fu);
    }
    return Sequence::Whole;
}

void AppendEscape(unsigned char byte, std::string& out) {
    constexpr const char* Digits = "0123456789ABCDEF";
    out += "\\x";
    out += Digits[byte >> 4];
    out += Digits[byte & 0x0F];
}

}  // namespace

std::size_t EscapeUnprintable(std::string_view text, std::string& out, bool more) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n' || (byte >= 0x20 && byte < 0x7F)) {
            out += static_cast<char>(byte);
            ++i;
            continue;
        }
        if (byte == '\t') {
            out += "\\t";
            ++i;
            continue;
        }
        if (byte >= 0x80) {
            std::size_t length = 0;
            char32_t point = 0;
            const Sequence sequence = Decode(text.substr(i), length, point);
            if (sequence == Sequence::Whole && Printable(point)) {
                out.append(text.substr(i, length));
                i += length;
                continue;
            }
            if (sequence == Sequence::Unfinished && more) return i;
        }
        // One byte at a time: the rest of an unprintable sequence is continuation bytes, escaped in turn.
        AppendEscape(byte, out);
        ++i;
    }
    return i;
}

}  // namespace Engine
