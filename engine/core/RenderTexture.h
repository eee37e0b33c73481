#pragma once
// A render target as screen effects see it. Headless: a named size, no pixels.
#include <string>

namespace Engine {

class RenderTexture {
public:
    std::string name;
    int width = 1920;
    int height = 1080;
};

}  // namespace Engine
