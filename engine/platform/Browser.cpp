/*
 * Checks a web link piece by piece and passes an accepted one to a replaceable platform. OpenURL
 * asks Refusal first, which tests length, characters and scheme, then cuts out the authority and
 * gives it to AuthorityRefusal for the host and port. Accepted links enter a bounded history
 * before the platform is called. The small character helpers work on ASCII alone, independent of
 * the locale.
 */
#include "engine/platform/Browser.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"

namespace Engine {

namespace {

// Used when no platform is given. It reports success, so OpenURL returns true for an accepted link
// although nothing was started.
class HeadlessBrowser final : public Browser::Platform {
public:
    bool Open(const std::string& url) override {
        Log::InfoFormat("Browser: open \"{0}\" (headless: recorded, no browser started).", url);
        return true;
    }
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only `text` is folded, so `lower` must already be in lower case.
bool EqualsLower(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (Lower(text[i]) != lower[i]) return false;
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (Lower(c) >= 'a' && Lower(c) <= 'f'); }
bool IsLetter(char c) { return Lower(c) >= 'a' && Lower(c) <= 'z'; }

// True for empty text, so callers that need at least one character test for that separately.
bool AllOf(std::string_view text, bool (*test)(char)) {
    for (const char c : text)
        if (!test(c)) return false;
    return true;
}

// The parts of `text` between dots, in order.
std::vector<std::string_view> Labels(std::string_view text) {
    std::vector<std::string_view> labels;
    // Text without a dot gives one label and empty text gives one empty label, so the result has
    // at least one element. Neighbouring, leading or trailing dots give empty labels, which both
    // host checks refuse.
    for (std::size_t dot = text.find('.');; dot = text.find('.')) {
        labels.push_back(text.substr(0, dot));
        if (dot == std::string_view::npos) return labels;
        text.remove_prefix(dot + 1);
    }
}

// Four decimal numbers from 0 to 255, without leading zeros (which some programs read as octal).
bool IsIPv4(std::string_view host) {
    const std::vector<std::string_view> parts = Labels(host);
    if (parts.size() != 4) return false;
    for (const std::string_view part : parts) {
        // The length and digit tests come before std::stoi, which would throw on text that is no
        // number. "0" passes, "01" does not.
        if (part.empty() || part.size() > 3 || !AllOf(part, IsDigit) || (part.size() > 1 && part[0] == '0')) return false;
        if (std::stoi(std::string(part)) > 255) return false;
    }
    return true;
}

// Labels of letters, digits and inner hyphens, 1 to 63 characters each, 253 in all; the last label is
// no number, decimal or hexadecimal, or a browser would read the whole name as an address ("0x7f.1").
bool IsDnsName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    const std::vector<std::string_view> labels = Labels(host);
    for (const std::string_view label : labels) {
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (const char c : label)
            if (!IsLetter(c) && !IsDigit(c) && c != '-') return false;
    }
    // "1.2.3" fails IsIPv4 for having three parts and fails here too, since its last label is all
    // digits. A bare "0x" also counts as hexadecimal, because AllOf accepts the empty rest.
    const std::string_view last = labels.back();
    const bool hexadecimal = last.size() >= 2 && last[0] == '0' && Lower(last[1]) == 'x' && AllOf(last.substr(2), IsHexDigit);
    return !AllOf(last, IsDigit) && !hexadecimal;
}

bool IsIPv6(std::string_view address) {
    // inet_pton needs a terminated string, which a view into the middle of the link is not.
    const std::string text(address);
    in6_addr parsed{};
    return ::inet_pton(AF_INET6, text.c_str(), &parsed) == 1;
}

// Why the part between "//" and the path is no host with an optional port; none when it is one.
std::optional<std::string> AuthorityRefusal(std::string_view authority) {
    // Tested before any splitting, since a colon inside user information would otherwise be taken
    // for the start of the port.
    if (authority.find('@') != std::string_view::npos) return std::string("the link holds user information");
    std::string_view host = authority;
    std::string_view port;
    bool bracketed = false;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::string("the host is neither a DNS name nor an IP address");
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return std::string("the host is neither a DNS name nor an IP address");
        if (!after.empty()) port = after.substr(1);
        bracketed = true;
    } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty()) return std::string("the link names no host");
    if (bracketed ? !IsIPv6(host) : !IsIPv4(host) && !IsDnsName(host))
        return std::string("the host is neither a DNS name nor an IP address");
    // Any length beyond the host and its brackets means a colon was present, so "host:" with
    // nothing after it is refused here instead of passing as a host without a port.
    if (authority.size() > host.size() + (bracketed ? 2 : 0)) {
        // At most five digits reach std::stoi, so the largest value it converts is 99999 and it
        // cannot overflow.
        if (port.empty() || port.size() > 5 || !AllOf(port, IsDigit) || port[0] == '0' || std::stoi(std::string(port)) > 65535)
            return std::string("the port is not a number from 1 to 65535");
    }
    return std::nullopt;
}

// A refused link as the log shows it: long ones cut short, anything unprintable escaped.
std::string Shown(std::string_view url) {
    constexpr std::size_t Shortened = 80;
    std::string shown;
    for (std::size_t i = 0; i < url.size() && i < Shortened; ++i) {
        // Unsigned, so bytes from 0x80 up compare as large values and print as two hex digits.
        const auto c = static_cast<unsigned char>(url[i]);
        if (c < 0x20 || c >= 0x7f) shown += fmt::format("\\x{0:02x}", c);
        else shown += static_cast<char>(c);
    }
    // The limit counts characters of the link, not of the output, which escapes make longer. A
    // link of 100 characters shows its first 80 and then "... (100 characters)".
    if (url.size() > Shortened) shown += fmt::format("... ({0} characters)", url.size());
    return shown;
}

}  // namespace

// A null argument becomes the headless platform, as in SetPlatform, so OpenURL can call through
// the pointer without a test.
Browser::Browser(std::shared_ptr<Platform> platform)
    : platform(platform ? std::move(platform) : std::make_shared<HeadlessBrowser>()) {}

namespace {
const WorldLocal<Browser> browsers;
}  // namespace

Browser& Browser::Instance() { return *browsers; }

void Browser::SetPlatform(std::shared_ptr<Platform> value) {
    platform = value ? std::move(value) : std::make_shared<HeadlessBrowser>();
}

std::optional<std::string> Browser::Refusal(std::string_view url) {
    if (url.empty()) return std::string("the link is empty");
    if (url.size() > MaxLinkLength) return fmt::format("the link is longer than {0} characters", MaxLinkLength);
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f) return std::string("the link holds spaces, control characters or characters outside ASCII");
    }
    const std::size_t colon = url.find(':');
    const std::string_view scheme = colon == std::string_view::npos ? std::string_view() : url.substr(0, colon);
    // A link without a colon has an empty scheme and stops here, so the use of `colon` below has a
    // real position.
    if (!EqualsLower(scheme, "http") && !EqualsLower(scheme, "https"))
        return std::string("only http and https links are opened");
    const std::string_view rest = url.substr(colon + 1);
    if (rest.size() < 2 || rest.substr(0, 2) != "//") return std::string("the link names no host");
    // The search starts after the two slashes, which would otherwise match at once. For "//host/a"
    // the slash is found at 6, and 6 - 2 gives the four characters of the host.
    const std::size_t end = rest.find_first_of("/?#", 2);
    return AuthorityRefusal(rest.substr(2, end == std::string_view::npos ? std::string_view::npos : end - 2));
}

bool Browser::OpenURL(std::string_view url) {
    if (const auto why = Refusal(url)) {
        Log::ErrorFormat("Browser: refused to open \"{0}\": {1}.", Shown(url), *why);
        return false;
    }
    const std::string link(url);
    // Drops the oldest entry at the limit. After 65 accepted links the list holds 64 while
    // requestCount says 65.
    if (requests.size() == KeptRequests) requests.erase(requests.begin());
    // Recorded before the platform is asked, so a link whose browser failed to start is in the
    // history as well.
    requests.push_back(link);
    ++requestCount;
    if (!platform->Open(link)) {
        Log::ErrorFormat("Browser: the system browser did not start for \"{0}\".", link);
        return false;
    }
    return true;
}

void Browser::ClearRequests() {
    requests.clear();
    requestCount = 0;
}

}  // namespace Engine
