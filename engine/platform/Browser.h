#pragma once
// The system browser: opens a web link given by scene content. Only an http or https link is opened,
// at most MaxLinkLength characters of printable ASCII, whose host is a DNS name or an IP address
// (dotted-decimal IPv4, or IPv6 in brackets) with at most a port from 1 to 65535 after it, and no
// user information before it; anything else (a script or file link, a bare path, spaces or control
// characters, "user@host", a host some programs would read as something else) is refused with a log
// line naming why. The link is handed to the platform as one argument, never through a shell.
//
// The platform this build runs on is headless: it records the request and says so in the log. A
// desktop build hands it to DesktopLinkOpener. Each world has one, like the other platform services,
// so a test may swap the platform of its own world's.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Browser {
public:
    class Platform {
    public:
        virtual ~Platform() = default;
        // Starts the system browser on `url` (already checked). False when it could not be started.
        virtual bool Open(const std::string& url) = 0;
    };

    static constexpr std::size_t MaxLinkLength = 2048;
    // How many opened links Requests() keeps (the oldest go first).
    static constexpr std::size_t KeptRequests = 64;

    explicit Browser(std::shared_ptr<Platform> platform = nullptr);

    static Browser& Instance();
    // None: the headless platform.
    void SetPlatform(std::shared_ptr<Platform> value);

    // Why `url` would be refused; none when it may be opened.
    static std::optional<std::string> Refusal(std::string_view url);

    // Checks and opens `url`; false (with an error line) when it was refused or did not start.
    bool OpenURL(std::string_view url);

    // The links handed to the platform, oldest first, and how many in all.
    const std::vector<std::string>& Requests() const { return requests; }
    std::size_t RequestCount() const { return requestCount; }
    void ClearRequests();

private:
    std::shared_ptr<Platform> platform;
    std::vector<std::string> requests;
    std::size_t requestCount = 0;
};

}  // namespace Engine
