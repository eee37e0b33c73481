#pragma once
// A set of shader variants to compile ahead of use. Headless there is nothing to compile: warming
// only records that it happened, so loading code can be checked for warming what it should, once.
#include <string>

namespace Engine {

class ShaderVariantCollection {
public:
    explicit ShaderVariantCollection(std::string name = "ShaderVariants", int variantCount = 0)
        : name(std::move(name)), variantCount(variantCount) {}

    const std::string& Name() const { return name; }
    int VariantCount() const { return variantCount; }

    void Warm();
    bool IsWarmedUp() const { return warmed; }
    int WarmCount() const { return warmCount; }

    // Warms every shader of the running build; counted per world.
    static void WarmAllShaders();
    static int WarmAllShadersCount();

private:
    std::string name;
    int variantCount = 0;
    bool warmed = false;
    int warmCount = 0;
};

}  // namespace Engine
