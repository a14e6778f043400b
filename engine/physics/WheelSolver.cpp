#include "engine/physics/WheelSolver.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::WheelSolver {

namespace {

bool finite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Spin after one step of motor torque, spin damping and brake, in the air.
float freeSpin(const Wheel& w, float I, float h) {
  float s = (w.spin + h * w.motorTorque / I) / (1.0f + h * w.dampingRate / I);
  const float brake = h * w.brakeTorque / I;
  s = s > 0 ? std::max(0.0f, s - brake) : std::min(0.0f, s + brake);
  return s;
}

// Unit vector in the ground plane closest to dir; any in-plane one if dir is
// along the normal.
btVector3 inPlane(const btVector3& dir, const btVector3& n) {
  btVector3 f = dir - n * dir.dot(n);
  if (f.length2() > 1e-8f) return f.normalized();
  btVector3 a = std::fabs(n.x()) < 0.9f ? btVector3(1, 0, 0) : btVector3(0, 0, 1);
  return n.cross(a).normalized();
}

struct Row {
  btVector3 r;          // application point from the centre of mass
  btVector3 rxF, rxS;   // r x forward, r x sideways
  float invKx = 0, invKy = 0;
  float limitX = 0, limitY = 0, limitB = 0;  // impulse limits over the step
  float gripX = 0, gripY = 0;                // the tyre's most in each direction
  float px = 0, py = 0, pb = 0;              // accumulated impulses
  float spin = 0;                            // predicted spin
  float I = 1;
};

}  // namespace

float inertia(const Wheel& w) {
  return std::max(0.5f * w.mass * w.radius * w.radius, 1e-4f);
}

void solve(const Body& body, Wheel* wheels, int count, float h) {
  for (int i = 0; i < count; ++i) {
    Wheel& w = wheels[i];
    w.grounded = false;
    w.compression = 0;
    w.load = 0;
    w.forwardSlip = w.sidewaysSlip = 0;
    w.force.setZero();
    w.applyPoint = w.attach;
    if (!std::isfinite(w.spin)) w.spin = 0;
  }
  if (!(h > 0) || !std::isfinite(h) || count <= 0) return;
  const bool bodyOk = finite(body.velocity) && finite(body.angularVelocity) &&
                      finite(body.centerOfMass) && std::isfinite(body.inverseMass) &&
                      body.inverseMass >= 0 && finite(body.linearAcceleration) &&
                      finite(body.angularAcceleration);
  const btMatrix3x3& Iinv = body.inverseInertia;

  int grounded = 0;
  for (int i = 0; i < count; ++i) {
    Wheel& w = wheels[i];
    const float reach = w.suspensionDistance + w.radius;
    w.grounded = bodyOk && w.hit && std::isfinite(w.hitDistance) && w.hitDistance <= reach &&
                 finite(w.attach) && finite(w.up) && finite(w.hitPoint) && finite(w.hitNormal) &&
                 finite(w.groundVelocity) && finite(w.heading);
    if (w.grounded) ++grounded;
  }

  static thread_local std::vector<Row> rowStore;
  rowStore.assign(static_cast<size_t>(count), Row{});
  Row* rows = rowStore.data();
  const int solved = count;

  // Suspension: explicit spring and damper, kept within what the body's mass
  // can take in one step so light bodies do not blow up.
  btVector3 v = body.velocity + body.linearAcceleration * h;
  btVector3 omega = body.angularVelocity + body.angularAcceleration * h;
  for (int i = 0; i < solved; ++i) {
    Wheel& w = wheels[i];
    Row& row = rows[i];
    row.I = inertia(w);
    if (!w.grounded) continue;
    const float travel = w.suspensionDistance;
    const float x = std::clamp(travel + w.radius - w.hitDistance, 0.0f, travel);
    w.compression = x;
    const btVector3 a = w.hitPoint + w.up * w.forceAppPointDistance;
    w.applyPoint = a;
    row.r = a - body.centerOfMass;
    const btVector3 rxu = row.r.cross(w.up);
    const float invMu = body.inverseMass + rxu.dot(Iinv * rxu);
    const float share = invMu > 1e-9f ? 1.0f / invMu / static_cast<float>(grounded) : 0.0f;
    const float k = std::min(w.spring.spring, share / (h * h));
    const float c = std::min(w.spring.damper, 2.0f * share / h);
    const btVector3 vRel = body.velocity + body.angularVelocity.cross(row.r) - w.groundVelocity;
    const float xdot = -vRel.dot(w.up);
    float n = k * (x - w.spring.targetPosition * travel) + c * xdot;
    if (x >= travel && xdot > 0) n += share * xdot / h;  // bump stop
    n = std::max(finiteOr(n, 0.0f), 0.0f);
    w.load = n;
    const btVector3 j = w.up * (n * h);
    v += j * body.inverseMass;
    omega += Iinv * row.r.cross(j);
  }

  // Tyre frames, slips at the start of the step, and the grip they allow.
  for (int i = 0; i < solved; ++i) {
    Wheel& w = wheels[i];
    Row& row = rows[i];
    if (!w.grounded) {
      w.spin = std::clamp(finiteOr(freeSpin(w, row.I, h), 0.0f), -kMaxSpin, kMaxSpin);
      continue;
    }
    const btVector3 n = w.hitNormal.length2() > 1e-8f ? w.hitNormal.normalized() : w.up;
    w.forwardDir = inPlane(w.heading, n);
    w.sidewaysDir = n.cross(w.forwardDir);
    const btVector3 vc = body.velocity + body.angularVelocity.cross(row.r) - w.groundVelocity;
    const float vx = vc.dot(w.forwardDir);
    const float vy = vc.dot(w.sidewaysDir);
    const float ref = std::max(std::fabs(vx), kReferenceSpeed);
    w.forwardSlip = (w.spin * w.radius - vx) / ref;
    w.sidewaysSlip = vy / ref;
    const float stick = std::clamp(1.0f - std::sqrt(vx * vx + vy * vy) / kStaticSpeed, 0.0f, 1.0f);
    const float gx = std::max(std::fabs(w.forward.evaluate(w.forwardSlip)),
                              stick * w.forward.extremumValue * w.forward.stiffness);
    const float gy = std::max(std::fabs(w.sideways.evaluate(w.sidewaysSlip)),
                              stick * w.sideways.extremumValue * w.sideways.stiffness);
    row.limitX = finiteOr(w.load * gx * h, 0.0f);
    row.limitY = finiteOr(w.load * gy * h, 0.0f);
    auto peak = [](const WheelFrictionCurve& c) {
      return std::max(c.extremumValue, c.asymptoteValue) * c.stiffness;
    };
    row.gripX = finiteOr(w.load * peak(w.forward) * h, 0.0f);
    row.gripY = finiteOr(w.load * peak(w.sideways) * h, 0.0f);
    row.limitB = finiteOr((w.brakeTorque + kRollingResistance * w.load * w.radius) * h, 0.0f);
    row.rxF = row.r.cross(w.forwardDir);
    row.rxS = row.r.cross(w.sidewaysDir);
    row.invKx = body.inverseMass + row.rxF.dot(Iinv * row.rxF) + w.radius * w.radius / row.I;
    row.invKy = body.inverseMass + row.rxS.dot(Iinv * row.rxS);
    row.spin = (w.spin + h * w.motorTorque / row.I) / (1.0f + h * w.dampingRate / row.I);
    if (!std::isfinite(row.spin)) row.spin = 0;
  }

  auto pushX = [&](const Wheel& w, Row& row, float dp) {
    v += w.forwardDir * (dp * body.inverseMass);
    omega += Iinv * row.rxF * dp;
    row.spin -= dp * w.radius / row.I;
  };
  auto pushY = [&](const Wheel& w, Row& row, float dq) {
    v += w.sidewaysDir * (dq * body.inverseMass);
    omega += Iinv * row.rxS * dq;
  };

  for (int it = 0; it < kIterations; ++it) {
    for (int i = 0; i < solved; ++i) {
      Wheel& w = wheels[i];
      Row& row = rows[i];
      if (!w.grounded) continue;
      // Rolling and braking, solved together for this wheel: the wheel is
      // far lighter than the body, so solving them in turn converges slowly.
      {
        const btVector3 vp = v + omega.cross(row.r) - w.groundVelocity;
        const float vx = vp.dot(w.forwardDir);
        const float r = w.radius;
        const float kb = row.invKx - r * r / row.I;  // body's share
        const float kw = r * r / row.I;              // wheel's share
        // Locked and gripping: the contact and the wheel both stop.
        float dp = kb > 1e-9f ? -vx / kb : 0.0f;
        float dl = dp * r - row.spin * row.I;
        if (std::fabs(row.pb + dl) > row.limitB) {
          // The brake slips: it gives what it has, the tyre rolls with the road.
          dl = std::clamp(row.pb + dl, -row.limitB, row.limitB) - row.pb;
          const float u = vx - row.spin * r;
          dp = (dl * r / row.I - u) / (kb + kw);
        }
        if (std::fabs(row.px + dp) > row.limitX) {
          // The tyre slides: it gives its grip, the brake holds what it can.
          dp = std::clamp(row.px + dp, -row.limitX, row.limitX) - row.px;
          dl = std::clamp(row.pb + dp * r - row.spin * row.I, -row.limitB, row.limitB) - row.pb;
        }
        pushX(w, row, dp);
        row.px += dp;
        row.spin += dl / row.I;
        row.pb += dl;
      }
      // Sideways: no sliding.
      if (row.invKy > 1e-9f) {
        const btVector3 vp = v + omega.cross(row.r) - w.groundVelocity;
        const float u = vp.dot(w.sidewaysDir);
        const float py = std::clamp(row.py - u / row.invKy, -row.limitY, row.limitY);
        pushY(w, row, py - row.py);
        row.py = py;
      }
      // Both together within the grip ellipse.
      if (row.gripX > 0 && row.gripY > 0) {
        const float ex = row.px / row.gripX, ey = row.py / row.gripY;
        const float e = ex * ex + ey * ey;
        if (e > 1.0f) {
          const float s = 1.0f / std::sqrt(e);
          pushX(w, row, row.px * s - row.px);
          pushY(w, row, row.py * s - row.py);
          row.px *= s;
          row.py *= s;
        }
      }
    }
  }

  // The grip ellipse may have moved the spin last; the brake has the last word.
  for (int i = 0; i < solved; ++i) {
    Row& row = rows[i];
    if (!wheels[i].grounded) continue;
    const float pb = std::clamp(row.pb - row.spin * row.I, -row.limitB, row.limitB);
    row.spin += (pb - row.pb) / row.I;
    row.pb = pb;
  }

  for (int i = 0; i < solved; ++i) {
    Wheel& w = wheels[i];
    const Row& row = rows[i];
    if (!w.grounded) continue;
    w.spin = std::clamp(finiteOr(row.spin, 0.0f), -kMaxSpin, kMaxSpin);
    const btVector3 f =
        w.up * w.load + (w.forwardDir * row.px + w.sidewaysDir * row.py) * (1.0f / h);
    w.force = finite(f) ? f : btVector3(0, 0, 0);
    if (!std::isfinite(w.forwardSlip)) w.forwardSlip = 0;
    if (!std::isfinite(w.sidewaysSlip)) w.sidewaysSlip = 0;
  }
}

}  // namespace engine::WheelSolver
