#include "engine/render/Material.h"

namespace Engine {

MaterialPtr Material::InstanceOf(const Material& original) {
    auto copy = std::make_shared<Material>(original);
    copy->name = original.name + " (Instance)";
    return copy;
}

void Material::SetColor(std::string_view property, const Color& value) {
    auto it = colors.find(property);
    if (it == colors.end())
        colors.emplace(std::string(property), value);
    else
        it->second = value;
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors.find(property);
    return it == colors.end() ? Color::Clear() : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    auto it = floats.find(property);
    if (it == floats.end())
        floats.emplace(std::string(property), value);
    else
        it->second = value;
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats.find(property);
    return it == floats.end() ? 0.0f : it->second;
}

Material::TextureSlot& Material::Slot(std::string_view property) {
    auto it = textures.find(property);
    if (it == textures.end()) it = textures.emplace(std::string(property), TextureSlot{}).first;
    return it->second;
}

const Material::TextureSlot* Material::FindSlot(std::string_view property) const {
    auto it = textures.find(property);
    return it == textures.end() ? nullptr : &it->second;
}

void Material::SetTexture(std::string_view property, TexturePtr texture) { Slot(property).texture = std::move(texture); }

TexturePtr Material::GetTexture(std::string_view property) const {
    const TextureSlot* slot = FindSlot(property);
    return slot ? slot->texture : nullptr;
}

void Material::SetTextureOffset(std::string_view property, const Vector2& offset) { Slot(property).offset = offset; }

Vector2 Material::GetTextureOffset(std::string_view property) const {
    const TextureSlot* slot = FindSlot(property);
    return slot ? slot->offset : Vector2(0.0f, 0.0f);
}

void Material::SetTextureScale(std::string_view property, const Vector2& scale) { Slot(property).scale = scale; }

Vector2 Material::GetTextureScale(std::string_view property) const {
    const TextureSlot* slot = FindSlot(property);
    return slot ? slot->scale : Vector2(1.0f, 1.0f);
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!keywords.contains(keyword)) keywords.emplace(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = keywords.find(keyword);
    if (it != keywords.end()) keywords.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords.contains(keyword); }

bool Material::HasProperty(std::string_view property) const {
    return colors.contains(property) || floats.contains(property) || textures.contains(property);
}

}  // namespace Engine
