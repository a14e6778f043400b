/*
 * Supplies the scene pieces and the callback recorder that the physics tests share. A test gets
 * its own fixture and with it a fresh engine, makes objects through the helpers, lets the engine
 * run and reads the results from bodies, queries or a Recorder.
 */
#pragma once
// Shared pieces of the physics tests: an engine with the physics module, box
// and sphere makers, and a component that records contact callbacks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

struct PhysicsFixture : ::testing::Test {
  Engine eng;
  // Runs before the test body, so the physics module is in place before any collider is made. The
  // engine takes ownership of it.
  PhysicsFixture() { eng.addModule(std::make_unique<PhysicsModule>()); }

  // Without a Rigidbody the box stays put. The size is the full edge length: a size of 2 at z 5
  // spans z 4 to 6.
  GameObject* staticBox(const std::string& name, const Vector3& center, const Vector3& size) {
    GameObject* g = GameObject::create(name);
    g->transform().setPosition(center);
    g->addComponent<BoxCollider>()->setSize(size);
    return g;
  }
  // Centred half its height below zero so that its top is at y 0. A ball of radius 0.5 thus rests
  // at y 0.5.
  GameObject* ground() { return staticBox("Ground", {0, -0.5f, 0}, {100, 1, 100}); }
  // Gravity is on unless the test switches it off.
  Rigidbody* dynamicBox(const std::string& name, const Vector3& center, const Vector3& size,
                        float mass = 1.0f) {
    GameObject* g = staticBox(name, center, size);
    Rigidbody* rb = g->addComponent<Rigidbody>();
    rb->setMass(mass);
    return rb;
  }
  Rigidbody* ball(const std::string& name, const Vector3& center, float radius, float mass = 1) {
    GameObject* g = GameObject::create(name);
    g->transform().setPosition(center);
    g->addComponent<SphereCollider>()->setRadius(radius);
    Rigidbody* rb = g->addComponent<Rigidbody>();
    rb->setMass(mass);
    return rb;
  }
};

// Counts every contact callback it gets and keeps the last collision.
struct Recorder : Component {
  int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
  int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
  std::vector<std::string> others;  // names of the other objects, in order
  // Written on enter only, so it still describes the impact after stays and exits.
  Collision lastEnter;
  // A copy of the points, for checks after the callback has returned.
  std::vector<ContactPoint> enterContacts;

  void onTriggerEnter(Collider& c) override {
    ++triggerEnter;
    others.push_back(c.gameObject().name());
  }
  void onTriggerStay(Collider&) override { ++triggerStay; }
  void onTriggerExit(Collider& c) override {
    ++triggerExit;
    others.push_back("exit " + c.gameObject().name());
  }
  void onCollisionEnter(const Collision& c) override {
    ++collisionEnter;
    lastEnter = c;
    enterContacts = c.contacts;
    others.push_back(c.gameObject->name());
  }
  void onCollisionStay(const Collision&) override { ++collisionStay; }
  void onCollisionExit(const Collision& c) override {
    ++collisionExit;
    // Names the collider's own object, while the enter above names the body's object. For a
    // collider on a child of the body the two names differ.
    others.push_back("exit " + c.collider->gameObject().name());
  }
};

}  // namespace physics_test
