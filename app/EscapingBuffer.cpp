/*
 * Appends each write to the held bytes, from which Pass escapes and writes on what is complete. No
 * put area is set up, so single characters come through overflow and take the same path as longer
 * writes.
 */
#include "app/EscapingBuffer.h"

#include "engine/core/EscapeUnprintable.h"

namespace Velmora::App {

EscapingBuffer::EscapingBuffer(std::ostream& target) : target(target) {}

EscapingBuffer::~EscapingBuffer() {
    Pass(true);
    target.flush();
}

EscapingBuffer::int_type EscapingBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize EscapingBuffer::xsputn(const char* text, std::streamsize count) {
    held.append(text, static_cast<std::size_t>(count));
    Pass(false);
    return target ? count : 0;
}

int EscapingBuffer::sync() {
    target.flush();
    return target ? 0 : -1;
}

void EscapingBuffer::Pass(bool last) {
    escaped.clear();
    // The count returned is of bytes used up; erasing just those leaves a split sequence in front
    // of the next write.
    held.erase(0, Engine::EscapeUnprintable(held, escaped, !last));
    target.write(escaped.data(), static_cast<std::streamsize>(escaped.size()));
}

}  // namespace Velmora::App
