#pragma once
// A material: named colour, float and texture properties and shader keywords, read by property name
// as the scene contract gives them ("_MainTex", "_RimColor", ...). Nothing is drawn; tests read the
// state back.
//
// Materials are shared assets held by shared_ptr: every renderer that holds one material sees every
// write to it. A renderer hands out its own copy on request (Renderer::GetMaterial), named after the
// shared one with " (Instance)" appended, so per-object changes stay on that object.
//
// Reading a property that was never written gives its neutral value (0, black, offset 0, scale 1),
// as a shader's default would; HasProperty tells the two apart.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    explicit Material(std::string name = {}) : name(std::move(name)) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    // A new material with every property of `original`, named "{original} (Instance)".
    static MaterialPtr InstanceOf(const Material& original);
    // This material as a fresh copy of `original` would be, its own name kept: values written in
    // place, properties and keywords `original` lacks dropped, so a copy renewed from the same
    // original again and again takes nothing from the heap.
    void CopyPropertiesFrom(const Material& original);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;

    void SetTexture(std::string_view property, TexturePtr texture);
    TexturePtr GetTexture(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, const Vector2& scale);
    Vector2 GetTextureScale(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // Whether any property of that name (colour, float or texture) was ever set.
    bool HasProperty(std::string_view property) const;

private:
    struct TextureSlot {
        TexturePtr texture;
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
    };
    TextureSlot& Slot(std::string_view property);
    const TextureSlot* FindSlot(std::string_view property) const;

    std::string name;
    // Ordered maps: state dumps and comparisons read the same on every run.
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, TextureSlot, std::less<>> textures;
    std::set<std::string, std::less<>> keywords;
};

}  // namespace Engine
