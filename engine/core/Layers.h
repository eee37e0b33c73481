#pragma once
// The 32 object layers, named by content, and masks over them.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class Layers {
public:
    static constexpr int Count = 32;
    Layers();
    // -1 for an unknown name.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;
    bool SetLayerName(int layer, std::string name);
    // A mask of the named layers; unknown names are skipped.
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;
    // Every layer but "Ignore Raycast".
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);
    static constexpr std::uint32_t Everything = ~0u;

private:
    std::array<std::string, Count> names;
};

}  // namespace Engine
