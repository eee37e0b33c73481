// What the command line writes on stderr passes through an escaping buffer: each write reaches the
// target at once, escaped, and a UTF-8 character split between writes passes whole.
#include "app/EscapingBuffer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace {

using Velmora::App::EscapingBuffer;

TEST(EscapingBuffer, ACharacterSplitBetweenWritesPassesWholeAndEverythingElseAtOnce) {
    std::ostringstream target;
    {
        EscapingBuffer buffer(target);
        std::ostream err(&buffer);
        err << "caf\xc3";
        EXPECT_EQ(target.str(), "caf");
        err << std::flush;
        EXPECT_EQ(target.str(), "caf") << "a flush does not cut the character";
        err << '\xa9' << " \xff\n";
        EXPECT_EQ(target.str(), "caf\xc3\xa9 \\xFF\n");
        err << "\xe2\x80";
        err << "\xae" "x\n";
        EXPECT_EQ(target.str(), "caf\xc3\xa9 \\xFF\n\\xE2\\x80\\xAEx\n");
        err << "end \xf0\x9f";
    }
    // A character never finished is no character: said as the bytes it was.
    EXPECT_EQ(target.str(), "caf\xc3\xa9 \\xFF\n\\xE2\\x80\\xAEx\nend \\xF0\\x9F");
}

}  // namespace
