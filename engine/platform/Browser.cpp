#include "engine/platform/Browser.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Engine {

namespace {

class HeadlessBrowser final : public Browser::Platform {
public:
    bool Open(const std::string& url) override {
        Log::InfoFormat("Browser: open \"{0}\" (headless: recorded, no browser started).", url);
        return true;
    }
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsLower(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (Lower(text[i]) != lower[i]) return false;
    return true;
}

// A refused link as the log shows it: long ones cut short, anything unprintable escaped.
std::string Shown(std::string_view url) {
    constexpr std::size_t Shortened = 80;
    std::string shown;
    for (std::size_t i = 0; i < url.size() && i < Shortened; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c < 0x20 || c >= 0x7f) shown += fmt::format("\\x{0:02x}", c);
        else shown += static_cast<char>(c);
    }
    if (url.size() > Shortened) shown += fmt::format("... ({0} characters)", url.size());
    return shown;
}

}  // namespace

Browser::Browser(std::shared_ptr<Platform> platform)
    : platform(platform ? std::move(platform) : std::make_shared<HeadlessBrowser>()) {}

Browser& Browser::Instance() {
    static Browser instance;
    return instance;
}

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
    if (!EqualsLower(scheme, "http") && !EqualsLower(scheme, "https"))
        return std::string("only http and https links are opened");
    const std::string_view rest = url.substr(colon + 1);
    if (rest.size() < 2 || rest.substr(0, 2) != "//") return std::string("the link names no host");
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) == std::string_view::npos
                                                          ? std::string_view::npos
                                                          : rest.find_first_of("/?#", 2) - 2);
    const std::size_t at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (host.empty() || host.front() == ':') return std::string("the link names no host");
    return std::nullopt;
}

bool Browser::OpenURL(std::string_view url) {
    if (const auto why = Refusal(url)) {
        Log::ErrorFormat("Browser: refused to open \"{0}\": {1}.", Shown(url), *why);
        return false;
    }
    const std::string link(url);
    if (requests.size() == KeptRequests) requests.erase(requests.begin());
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
