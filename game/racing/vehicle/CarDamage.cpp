/*
 * Bends mesh vertices around a collision point and can put them back. At start it picks the meshes
 * and records their vertices; a collision becomes a force from 0 to 1, which OnMeshForce spreads
 * over the vertices in range, and Repair writes the record back. The lists meshfilters and
 * originalMeshData are matched by index, so whoever changes the first must record again.
 */
#include "game/racing/vehicle/CarDamage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace game {

using engine::Vector3;

void CarDamage::start() {
  meshfilters.clear();
  if (!MeshList.empty()) {
    meshfilters = MeshList;
  } else {
    for (engine::MeshFilter* f : gameObject().getComponentsInChildren<engine::MeshFilter>()) meshfilters.push_back(f);
  }
  // Squared once here, 0.5 giving 0.25, so a later change of demolutionRange has no effect until
  // this is derived again.
  sqrDemRange = demolutionRange * demolutionRange;
  LoadOriginalMeshData();
}

void CarDamage::LoadOriginalMeshData() {
  originalMeshData.clear();
  for (const auto& filter : meshfilters) {
    // A missing mesh still gets an empty record, which keeps the indices of both lists in step.
    permaVertsColl record;
    // Reading the mesh gives this car its own copy.
    if (auto mesh = filter ? filter->mesh() : nullptr) record.permaVerts = mesh->vertices();
    originalMeshData.push_back(std::move(record));
  }
}

void CarDamage::update() {
  if (engine::Input::getKeyDown(engine::KeyCode::R)) Repair();
}

void CarDamage::onCollisionEnter(const engine::Collision& collision) {
  if (collision.contacts.empty()) return;
  const Vector3 rv = collision.relativeVelocity;
  // Landings count a tenth.
  const float impactSpeed = Vector3(rv.x, rv.y * YforceDamp, rv.z).magnitude();
  const engine::ContactPoint& contact = collision.contacts.front();
  const Vector3 toCentre = transform().position() - contact.point;
  const Vector3 u = toCentre.magnitude() > 1e-5f ? toCentre.normalized() : Vector3::zero();
  // The dot product is near 1 for a hit aimed at the car's centre and smaller for a glancing one.
  // At 25 m/s head-on the force is 25 / 50 = 0.5; a negative strength clamps to 0.
  const float strength = impactSpeed * Vector3::dot(contact.normal, u);
  const float force = maxCollisionStrength > 0.0f ? std::clamp(strength / maxCollisionStrength, 0.0f, 1.0f) : 0.0f;
  OnMeshForce(contact.point, force);
}

void CarDamage::OnMeshForce(const engine::Vector4& originPosAndForce) {
  OnMeshForce(Vector3(originPosAndForce.x, originPosAndForce.y, originPosAndForce.z), originPosAndForce.w);
}

void CarDamage::OnMeshForce(const Vector3& originPos, float force) {
  force = std::clamp(force, 0.0f, 1.0f);
  const engine::Transform& car = transform();
  const Vector3 carOrigin = car.position();
  const Vector3 carScale = car.localScale();
  const engine::Quaternion toCar = engine::Quaternion::inverse(car.rotation());

  for (const auto& filter : meshfilters) {
    auto mesh = filter ? filter->mesh() : nullptr;
    if (!mesh) continue;
    const engine::Transform& part = filter->transform();
    const Vector3 partPosition = part.position();
    const engine::Quaternion partRotation = part.rotation();
    std::vector<Vector3> vertices = mesh->vertices();
    for (Vector3& v : vertices) {
      // The car's scale stands for every part's.
      const Vector3 w = partPosition + partRotation * Vector3::scale(v, carScale);
      const Vector3 d = w - originPos;
      const float sqr = d.sqrMagnitude();
      // Also keeps a range of 0 away from the division below, since then every vertex is skipped.
      if (sqr >= sqrDemRange) continue;
      // Falls with the square of the distance: halfway out it is still 1 - 0.25 = 0.75.
      const float falloff = 1.0f - sqr / sqrDemRange;
      Vector3 level = carOrigin - w;
      level.y = 0;
      const Vector3 blend = Vector3::slerp(d, level, impactDirManipulator);
      const Vector3 push = blend.magnitude() > 1e-5f ? blend.normalized() : Vector3::zero();
      v += toCar * (push * (force * falloff * maxMoveDelta));
    }
    mesh->setVertices(std::move(vertices));
    mesh->recalculateBounds();
  }
}

void CarDamage::Repair() {
  for (std::size_t i = 0; i < meshfilters.size(); ++i) {
    auto mesh = meshfilters[i] ? meshfilters[i]->mesh() : nullptr;
    if (!mesh) continue;
    // Passed without a move, so the record survives for the next repair.
    if (i < originalMeshData.size()) mesh->setVertices(originalMeshData[i].permaVerts);
    mesh->recalculateNormals();
    mesh->recalculateBounds();
  }
}

}  // namespace game
