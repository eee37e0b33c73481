/*
 * Keeps material state in ordered containers keyed by name. Setters search by string_view and
 * build a std::string key only for a new name; getters fall back to a neutral value and add
 * nothing. A texture, its offset and its scale share one slot, so writing one of them creates the
 * slot with defaults for the others. Copying from another material runs Match over each container
 * in turn.
 */
#include "engine/render/Material.h"

namespace Engine {

MaterialPtr Material::InstanceOf(const Material& original) {
    auto copy = std::make_shared<Material>(original);
    // The suffix is added to whatever name the original has, so an instance of "Rock (Instance)"
    // is named "Rock (Instance) (Instance)".
    copy->name = original.name + " (Instance)";
    return copy;
}

namespace {

// `to` made equal to `from`, keeping the entries (and their keys' storage) both already hold.
template <class Ordered>
void Match(Ordered& to, const Ordered& from) {
    if (&to == &from) return;
    constexpr bool mapped = requires { typename Ordered::mapped_type; };
    const auto key = [](const auto& entry) -> const std::string& {
        if constexpr (mapped) return entry.first;
        else return entry;
    };
    // Drops what `from` lacks; erase returns the following iterator, so the walk never steps on
    // from a removed entry. With `to` {a, b} and `from` {b, c}, a goes here, then the loop below
    // overwrites b and adds c.
    for (auto it = to.begin(); it != to.end();) it = from.contains(key(*it)) ? std::next(it) : to.erase(it);
    for (const auto& entry : from) {
        if constexpr (mapped) {
            // try_emplace leaves an entry that already exists untouched, so its value has to be
            // assigned separately.
            auto [at, added] = to.try_emplace(entry.first, entry.second);
            if (!added) at->second = entry.second;
        } else {
            to.insert(entry);
        }
    }
}

}  // namespace

void Material::CopyPropertiesFrom(const Material& original) {
    Match(colors, original.colors);
    Match(floats, original.floats);
    Match(textures, original.textures);
    Match(keywords, original.keywords);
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

// The reference survives the adding of other properties, since map nodes do not move, but not the
// removal of its own entry, which CopyPropertiesFrom can cause.
Material::TextureSlot& Material::Slot(std::string_view property) {
    auto it = textures.find(property);
    if (it == textures.end()) it = textures.emplace(std::string(property), TextureSlot{}).first;
    return it->second;
}

// Null for a property without a slot, so that a getter does not create one and change what
// HasProperty answers.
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

// An offset or scale written alone counts, because it creates the texture slot; keywords do not
// count.
bool Material::HasProperty(std::string_view property) const {
    return colors.contains(property) || floats.contains(property) || textures.contains(property);
}

}  // namespace Engine
