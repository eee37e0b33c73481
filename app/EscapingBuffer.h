#pragma once
// A stream buffer that writes what it is given on to another stream with every byte that is not
// printable text escaped (Engine::EscapeUnprintable), so what the command line says on stderr shows
// as text whatever the arguments and files it quotes hold. It keeps nothing back but a UTF-8 sequence
// split between two writes, held until the rest comes; one still unfinished when the buffer goes is
// written escaped. Each write reaches the target at once, and a flush flushes the target. The target
// must outlive the buffer.
#include <ios>
#include <ostream>
#include <streambuf>
#include <string>

namespace Velmora::App {

class EscapingBuffer final : public std::streambuf {
public:
    explicit EscapingBuffer(std::ostream& target);
    ~EscapingBuffer() override;
    EscapingBuffer(const EscapingBuffer&) = delete;
    EscapingBuffer& operator=(const EscapingBuffer&) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    // Writes what is held on, escaped; an unfinished sequence at its end stays held unless `last`.
    void Pass(bool last);

    std::ostream& target;
    std::string held;
    std::string escaped;
};

}  // namespace Velmora::App
