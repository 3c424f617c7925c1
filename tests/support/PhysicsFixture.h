/*
 * Builds small physics scenes and advances them so that one frame lasts exactly one fixed step,
 * which lets a test count steps instead of juggling frame times. Helpers create static boxes and
 * moving bodies in the fixture's scene; a test then attaches a Walker to drive a body or a
 * TriggerLog to record contacts, and steps the world. Both components act from engine callbacks,
 * so they do nothing until the world is stepped.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/WorldFixture.h"

namespace testsupport {

enum class Round { Sphere, Capsule };

inline const char* Name(Round r) { return r == Round::Sphere ? "Sphere" : "Capsule"; }

// Sets the body's velocity every physics step, the way a chef is walked.
struct Walker : engine::Component {
    // Replaces the body's whole velocity, the vertical part included, so fall speed from gravity
    // does not build up over the steps while this component is attached. The same object must
    // carry a Rigidbody, since the lookup is dereferenced directly.
    engine::Vec3 velocity{};
    void OnPhysicsStep() override { GetComponent<engine::Rigidbody>()->velocity = velocity; }
};

// Writes down every trigger notification its object receives.
struct TriggerLog : engine::Component {
    // Filled in step with `others`: entry i of both describes the same notification. The text
    // holds a copy of the other object's name, for example "enter floor", so it stays readable
    // even if that object is destroyed later.
    std::vector<std::string> events;
    std::vector<engine::Collider*> others;
    void OnTriggerEnter(engine::Collider* other) override { Note("enter ", other); }
    void OnTriggerLeave(engine::Collider* other) override { Note("leave ", other); }
    void Note(const char* what, engine::Collider* other) {
        events.push_back(what + other->gameObject()->Name());
        others.push_back(other);
    }
};

// A world stepped one physics step per frame, with helpers to build floors, walls and bodies.
class PhysicsFixture : public WorldFixture {
  protected:
    // Read from the world on each call, so a test that changes the fixed step gets the new length
    // in the stepping helpers as well.
    float StepLength() const { return world.Time().fixedDeltaTime; }

    void StepPhysics(int steps = 1) {
        for (int i = 0; i < steps; ++i) Step(StepLength());
    }
    void RunPhysicsFor(float seconds) {
        // Adding one half rounds to the nearest whole step. With a step of 0.02, half a second may
        // divide to just under 25 in floating point, and plain truncation would then run 24 steps.
        StepPhysics(static_cast<int>(seconds / StepLength() + 0.5f));
    }

    // `size` gives full edge lengths around a centred position, and the yaw turns the box about
    // the vertical axis. No Rigidbody is added.
    engine::GameObject* StaticBox(const std::string& name, engine::Vec3 position, engine::Vec3 size,
                                  float yawDegrees = 0.0f) {
        engine::GameObject* go = scene().CreateObject(name);
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(engine::Quat::AngleAxis(yawDegrees, engine::Vec3::Up()));
        go->AddComponent<engine::BoxCollider>()->size = size;
        return go;
    }
    // A floor whose top face is at y = 0.
    engine::GameObject* Floor() { return StaticBox("floor", {0, -0.5f, 0}, {100, 1, 100}); }

    // Has no collider yet: the caller adds one, as RoundBody does, before the body can touch
    // anything.
    engine::Rigidbody* Body(const std::string& name, engine::Vec3 position, bool gravity = true) {
        engine::GameObject* go = scene().CreateObject(name);
        go->transform()->SetPosition(position);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->useGravity = gravity;
        return body;
    }
    // A chef-like body: a sphere of `radius`, or an upright capsule of that radius, 2 units tall.
    engine::Rigidbody* RoundBody(const std::string& name, Round shape, engine::Vec3 position,
                                 float radius = 0.4f, bool gravity = true) {
        engine::Rigidbody* body = Body(name, position, gravity);
        engine::Collider* collider = nullptr;
        if (shape == Round::Sphere) {
            auto* sphere = body->gameObject()->AddComponent<engine::SphereCollider>();
            sphere->radius = radius;
            collider = sphere;
        } else {
            auto* capsule = body->gameObject()->AddComponent<engine::CapsuleCollider>();
            capsule->radius = radius;
            capsule->height = 2.0f;
            collider = capsule;
        }
        // Without friction on the body's own collider, sliding tests depend on the velocity and
        // the contact shapes rather than on a default friction value.
        collider->friction = 0.0f;
        return body;
    }

    static engine::Vec3 PositionOf(const engine::Component* c) {
        return c->transform()->Position();
    }
};

}  // namespace testsupport
