#pragma once
// Text for a terminal: what a message quotes of an argument or a file may hold any byte, and a byte
// that is not printable text would move the cursor, ring, recolour or reorder what the terminal
// shows, or vanish from it. Printable text is printable ASCII, the newline that ends a line, and
// well-formed UTF-8 of a printable character; it passes as it is. Every other byte is written as an
// escape, "\x00" to "\xFF" (a tab as "\t"): the other controls (C0, DEL, C1), bytes that are not
// well-formed UTF-8 (a stray continuation byte, an overlong form, a surrogate, a code point past
// U+10FFFF, a sequence cut short), and the invisible characters that break or reorder a line (the
// line and paragraph separators, the bidirectional marks, embeddings, overrides and isolates,
// zero-width spaces, the byte-order mark). A backslash passes as it is.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Appends `text` to `out` with every byte that is not printable text escaped, and returns how many
// bytes of `text` it took: all of them, unless `more` says text follows, when a UTF-8 sequence that
// `text` ends inside of is left untaken, for the caller to pass again with what follows.
std::size_t EscapeUnprintable(std::string_view text, std::string& out, bool more = false);

}  // namespace Engine
