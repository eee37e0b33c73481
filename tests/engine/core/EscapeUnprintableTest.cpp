// Bytes that are not printable text reach a terminal as escapes; printable ASCII, newlines and
// well-formed UTF-8 of printable characters pass as they are.
#include "engine/core/EscapeUnprintable.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct Case {
    const char* what;
    std::string text;
    std::string shown;
};

const Case Cases[] = {
    {"printable ASCII and the newline", "velmora: line 2: unknown step 'x'\n", "velmora: line 2: unknown step 'x'\n"},
    {"a backslash", "a\\x00b", "a\\x00b"},
    {"NUL", std::string("a\0b", 3), "a\\x00b"},
    {"escape, bell, backspace", "\x1b[2J\a\b", "\\x1B[2J\\x07\\x08"},
    {"carriage return", "ok\rno", "ok\\x0Dno"},
    {"tab", "a\tb", "a\\tb"},
    {"DEL", "a\x7f", "a\\x7F"},
    {"0xFF", "a\xff", "a\\xFF"},
    {"two-byte UTF-8", "caf\xc3\xa9", "caf\xc3\xa9"},
    {"three-byte UTF-8", "\xe2\x82\xac 5", "\xe2\x82\xac 5"},
    {"four-byte UTF-8", "\xf0\x9f\x8e\xae", "\xf0\x9f\x8e\xae"},
    {"the highest code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
    {"a C1 control", "\xc2\x9b" "31m", "\\xC2\\x9B31m"},
    {"the first printable after C1", "\xc2\xa0", "\xc2\xa0"},
    {"a stray continuation byte", "a\x80z", "a\\x80z"},
    {"an overlong slash", "\xc0\xaf", "\\xC0\\xAF"},
    {"an overlong three-byte form", "\xe0\x80\xaf", "\\xE0\\x80\\xAF"},
    {"a surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
    {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
    {"a lead byte that never leads", "\xf8\x88\x80\x80\x80", "\\xF8\\x88\\x80\\x80\\x80"},
    {"a sequence broken by ASCII", "\xe2\x82" "A", "\\xE2\\x82A"},
    {"a sequence cut short at the end", "ab\xe2\x82", "ab\\xE2\\x82"},
    {"right-to-left override", "a\xe2\x80\xae" "cba", "a\\xE2\\x80\\xAEcba"},
    {"line separator", "a\xe2\x80\xa8" "b", "a\\xE2\\x80\\xA8b"},
    {"bidirectional isolate", "\xe2\x81\xa6", "\\xE2\\x81\\xA6"},
    {"zero-width space", "\xe2\x80\x8b", "\\xE2\\x80\\x8B"},
    {"byte-order mark", "\xef\xbb\xbfx", "\\xEF\\xBB\\xBFx"},
    {"the joiners of composed characters", "\xe2\x80\x8c\xe2\x80\x8d", "\xe2\x80\x8c\xe2\x80\x8d"},
};

TEST(EscapeUnprintable, PassesPrintableTextAndEscapesEveryOtherByte) {
    for (const Case& c : Cases) {
        std::string shown = "> ";
        EXPECT_EQ(Engine::EscapeUnprintable(c.text, shown), c.text.size()) << c.what;
        EXPECT_EQ(shown, "> " + c.shown) << c.what;
    }
}

// A sequence the text ends inside of is left for the caller when more text follows, whole or not;
// anything else is taken as without it.
TEST(EscapeUnprintable, LeavesAnUnfinishedSequenceWhenMoreFollows) {
    struct Split {
        std::string text;
        std::size_t taken;
        std::string shown;
    };
    const Split splits[] = {
        {"caf\xc3", 3, "caf"},
        {"\xe2\x82", 0, ""},
        {"\xf0\x9f\x8e", 0, ""},
        {"a\xe2\x80", 1, "a"},     // perhaps a right-to-left override: not said until it is whole
        {"a\xe2\x41", 3, "a\\xE2A"},  // broken already
        {"a\xed\xa0", 3, "a\\xED\\xA0"},  // a surrogate whatever follows
        {"a\xc3\xa9", 3, "a\xc3\xa9"},
    };
    for (const Split& s : splits) {
        std::string shown;
        EXPECT_EQ(Engine::EscapeUnprintable(s.text, shown, true), s.taken) << s.shown;
        EXPECT_EQ(shown, s.shown);
    }
}

}  // namespace
