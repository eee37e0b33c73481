#pragma once
// A texture asset as materials and screen effects refer to it. Headless: a name and a size, no pixels.
// Textures are shared assets (shared_ptr), like materials.
#include <memory>
#include <string>
#include <utility>

namespace Engine {

class Texture {
public:
    explicit Texture(std::string name = {}, int width = 256, int height = 256)
        : name(std::move(name)), width(width), height(height) {}

    std::string name;
    int width;
    int height;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace Engine
