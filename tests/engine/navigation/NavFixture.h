/*
 * Builds the yard through the scene registry, so loading it takes the same path as loading a
 * level. Block makes one solid that is both a collider and a source for the mesh, and BuildYard
 * calls it for floor and wall before adding the surface. Yard owns the world in which that scene
 * is loaded, and YardTest gives every test a fresh one.
 */
#pragma once
// A walled yard to walk: a 20 x 20 m floor at height 0 with a 10 m wall across its middle (x -5..5,
// z -0.5..0.5), built as a scene by name the way levels are, with its navigation surface.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"

namespace NavTest {

inline Engine::GameObject& Block(Engine::Scene& scene, const std::string& name, const Engine::Vector3& centre,
                                 const Engine::Vector3& size, Engine::NavMeshSourceKind kind) {
    Engine::GameObject& o = scene.CreateGameObject(name);
    o.GetTransform().SetPosition(centre);
    o.AddComponent<Engine::BoxCollider>().SetSize(size);
    o.AddComponent<Engine::NavMeshSource>(kind);
    return o;
}

inline void BuildYard(Engine::Scene& scene) {
    // A centre at y -0.5 with height 1 puts the floor's top at y = 0; the wall's centre at y 1
    // with height 2 stands on it.
    Block(scene, "Floor", Engine::Vector3(0, -0.5f, 0), Engine::Vector3(20, 1, 20), Engine::NavMeshSourceKind::Walkable);
    Block(scene, "Wall", Engine::Vector3(0, 1, 0), Engine::Vector3(10, 2, 1), Engine::NavMeshSourceKind::Obstacle);
    scene.CreateGameObject("Navigation").AddComponent<Engine::NavMeshSurface>();
}

struct Yard {
    Yard() {
        Engine::Log::Clear();
        world.GetRegistry().Register("Yard", [](Engine::Scene& scene) { BuildYard(scene); });
        scene = world.GetSceneManager().LoadScene("Yard");
    }

    Engine::NavMesh& nav() { return world.GetSubsystem<Engine::NavMesh>(); }

    Engine::NavMeshAgent& Agent(const std::string& name, const Engine::Vector3& at) {
        Engine::GameObject& o = scene->CreateGameObject(name);
        // The position must be set first, because adding the agent places it on the mesh from
        // where the transform then is.
        o.GetTransform().SetPosition(at);
        return o.AddComponent<Engine::NavMeshAgent>();
    }

    Engine::World world;
    Engine::Scene* scene = nullptr;
};

class YardTest : public ::testing::Test, public Yard {};

}  // namespace NavTest
