#pragma once
// Scene builders by name: scene content is code that builds a scene's objects, registered under the
// scene's name so that levels load by name.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

class Scene;
using SceneBuilder = std::function<void(Scene&)>;

class SceneRegistry {
public:
    // A second registration under the same name replaces the first.
    void Register(const std::string& name, SceneBuilder builder) { builders[name] = std::move(builder); }
    bool Contains(const std::string& name) const { return builders.count(name) != 0; }
    const SceneBuilder* Find(const std::string& name) const {
        auto it = builders.find(name);
        return it == builders.end() ? nullptr : &it->second;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& [name, builder] : builders) out.push_back(name);
        return out;
    }

private:
    std::map<std::string, SceneBuilder> builders;
};

}  // namespace Engine
