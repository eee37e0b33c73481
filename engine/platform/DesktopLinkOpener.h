#pragma once
// The system browser of a Linux desktop: starts the desktop's link opener ("xdg-open") with the link
// as its one argument. The program is started directly with an argument vector, never through a
// shell, so nothing in the link is read as a command. The child is reaped on a thread of its own, so
// the frame never waits for it.
#include <string>

#include "engine/platform/Browser.h"

namespace Engine {

class DesktopLinkOpener final : public Browser::Platform {
public:
    // `program` is looked up on PATH when it holds no slash.
    explicit DesktopLinkOpener(std::string program = "xdg-open") : program(std::move(program)) {}

    bool Open(const std::string& url) override;

private:
    std::string program;
};

}  // namespace Engine
