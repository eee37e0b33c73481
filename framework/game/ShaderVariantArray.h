#pragma once
// A configured set of shader packs that a level warms before its scene loads.
#include <vector>

namespace Engine {
class ShaderVariantCollection;
}

namespace QuorvexVR::Application::Game {

struct ShaderVariantArray {
    std::vector<Engine::ShaderVariantCollection*> ShaderPackArray;
};

}  // namespace QuorvexVR::Application::Game
