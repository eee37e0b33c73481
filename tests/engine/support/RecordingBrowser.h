#pragma once
// A system browser that opens nothing: it keeps each link it is handed, in order, and logs
// "Test browser: opened {link}".
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Browser.h"

namespace EngineTest {

class RecordingBrowser final : public Engine::Browser::Platform {
public:
    bool Open(const std::string& url) override {
        Engine::Log::InfoFormat("Test browser: opened {0}", url);
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace EngineTest
