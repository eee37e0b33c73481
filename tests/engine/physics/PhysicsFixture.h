/*
 * Test bodies build a scene through the fixture, attach recorders to the objects they care about,
 * step the world, then compare the resulting strings. Every recorder made through the fixture
 * appends to the same trace, so its entries show the order of hooks across objects as well as
 * within one. Contact details too rich for a string stay on the recorder itself.
 */
#pragma once
// A world stepping one physics step per frame, builders for bodies and colliders, and a component that
// records the volume and contact hooks its object receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace PhysicsTest {

using Trace = std::vector<std::string>;

// "A.VolumeEnter(B)": object A heard that the collider of object B entered.
class TouchRecorder : public Engine::Component {
public:
    TouchRecorder(Trace* trace, bool recordStay) : trace(trace), recordStay(recordStay) {}
    Trace* trace;
    bool recordStay;
    std::vector<Engine::ContactPoint> lastContacts;
    Engine::Vector3 lastImpulse{0.0f};
    // Not owned, and null until the first ContactEnter.
    Engine::Collider* lastThis = nullptr;

    void Note(const char* hook, const Engine::Collider* other) {
        // The receiver comes first, so a pair that both listen yields two distinct entries, such
        // as "A.VolumeEnter(B)" and "B.VolumeEnter(A)". Only the contact hooks can produce "?",
        // since the volume hooks pass the address of a reference.
        trace->push_back(GetGameObject().Name() + "." + hook + "(" + (other ? other->GetGameObject().Name() : "?") + ")");
    }
    void OnVolumeEnter(Engine::Collider& other) override { Note("VolumeEnter", &other); }
    void OnVolumeStay(Engine::Collider& other) override {
        // Stay entries are opt-in, which keeps exact trace comparisons down to enters and exits by
        // default.
        if (recordStay) Note("VolumeStay", &other);
    }
    void OnVolumeExit(Engine::Collider& other) override { Note("VolumeExit", &other); }
    void OnContactEnter(const Engine::Collision& c) override {
        Note("ContactEnter", c.GetCollider());
        // Each enter overwrites these values, while stay and exit leave them alone, so they
        // describe the latest enter even after the contact ends.
        lastContacts = c.Contacts();
        lastImpulse = c.Impulse();
        lastThis = c.ThisCollider();
    }
    void OnContactStay(const Engine::Collision& c) override {
        if (recordStay) Note("ContactStay", c.GetCollider());
    }
    void OnContactExit(const Engine::Collision& c) override { Note("ContactExit", c.GetCollider()); }
};

enum class BodyKind { None, Kinematic, Dynamic };

inline Engine::WorldSettings OneStepPerFrame() {
    Engine::WorldSettings s;
    // Keep both deltas equal: 0.02 / 0.02 is one step, which tests counting hooks per frame rely
    // on.
    s.frameDelta = 0.02;
    s.fixedDelta = 0.02;
    return s;
}

class PhysicsWorldTest : public ::testing::Test {
public:
    PhysicsWorldTest() : world(OneStepPerFrame()) {
        // Runs after the world is constructed, so log entries from its setup are dropped along
        // with those of earlier tests.
        Engine::Log::Clear();
        physics().SetGravity(Engine::Vector3(0.0f));
    }

    Engine::PhysicsWorld& physics() { return world.GetSubsystem<Engine::PhysicsWorld>(); }

    Engine::Rigidbody* AddBody(Engine::GameObject& o, BodyKind kind) {
        // Null means the object has a collider but no body, so check the result before using it.
        if (kind == BodyKind::None) return nullptr;
        auto& body = o.AddComponent<Engine::Rigidbody>();
        body.SetIsKinematic(kind == BodyKind::Kinematic);
        return &body;
    }
    Engine::GameObject& Box(const std::string& name, const Engine::Vector3& position, const Engine::Vector3& size,
                            bool trigger = false, BodyKind kind = BodyKind::None) {
        Engine::GameObject& o = world.CreateGameObject(name);
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<Engine::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        AddBody(o, kind);
        return o;
    }
    Engine::GameObject& Ball(const std::string& name, const Engine::Vector3& position, float radius,
                             bool trigger = false, BodyKind kind = BodyKind::None) {
        Engine::GameObject& o = world.CreateGameObject(name);
        o.GetTransform().SetPosition(position);
        auto& sphere = o.AddComponent<Engine::SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(trigger);
        AddBody(o, kind);
        return o;
    }
    TouchRecorder& Listen(Engine::GameObject& o, bool recordStay = false) {
        return o.AddComponent<TouchRecorder>(&trace, recordStay);
    }
    // Entries mentioning this hook.
    Trace Only(const std::string& hook) const {
        Trace out;
        // The dot and parenthesis force a whole-name match: "Volume" finds nothing, while
        // "VolumeExit" picks "A.VolumeExit(B)" and skips "A.VolumeEnter(B)". Trace order is kept.
        for (const auto& t : trace)
            if (t.find("." + hook + "(") != std::string::npos) out.push_back(t);
        return out;
    }

    // Recorders hold a raw pointer to this, and members are destroyed in reverse order, so it must
    // stay declared before the world.
    Trace trace;  // outlives the world
    Engine::World world;
};

}  // namespace PhysicsTest
