#include "engine/physics/WheelSolver.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::WheelSolver {

namespace {

// Below this slip a stuck tyre reaches its static grip (see kStaticSpeed).
constexpr float kStickSlip = 1e-3f;
constexpr int kRootIterations = 16;

bool finite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Where a curve gives its most grip: the extremum, or the asymptote of a
// curve that rises past it.
float bestSlip(const WheelFrictionCurve& c) {
  return c.asymptoteValue > c.extremumValue ? c.asymptoteSlip : c.extremumSlip;
}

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

// The impulse a tyre gives over the step at a slip: its curve times the load,
// and, near a standstill, static grip up to the curve's peak.
struct Grip {
  const WheelFrictionCurve* curve = nullptr;
  float load = 0;   // N x step
  float stick = 0;  // 0..1
  float peak = 0;   // most impulse it can give

  // Value at s and its slope.
  inline float operator()(float s, float& slope) const {
    const WheelFrictionCurve& c = *curve;
    const float a = std::fabs(s);
    float g, d;
    if (a < c.extremumSlip) {
      const float t = a / c.extremumSlip;
      g = c.extremumValue * t * (2.0f - t);
      d = c.extremumValue * (2.0f - 2.0f * t) / c.extremumSlip;
    } else if (a < c.asymptoteSlip) {
      const float span = c.asymptoteSlip - c.extremumSlip;
      const float t = (a - c.extremumSlip) / span;
      g = c.extremumValue + (c.asymptoteValue - c.extremumValue) * t * t * (3.0f - 2.0f * t);
      d = (c.asymptoteValue - c.extremumValue) * 6.0f * t * (1.0f - t) / span;
    } else {
      g = c.evaluate(a) / (c.stiffness != 0 ? c.stiffness : 1.0f);
      d = 0;
    }
    g *= c.stiffness;
    d *= c.stiffness;
    if (stick > 0) {
      const float hold = stick * c.extremumValue * c.stiffness;
      const float h = hold * std::min(1.0f, a / kStickSlip);
      if (h > g) {
        g = h;
        d = a < kStickSlip ? hold / kStickSlip : 0.0f;
      }
    }
    slope = d * load;
    g *= load;
    return s < 0 ? -g : g;
  }
};

// The impulse change x at which the tyre's force matches the slip it leaves:
// acc + x = grip(s0 - c x). The slip falls as the impulse grows (c >= 0), so
// the root lies within the tyre's peak either side of -acc. Newton steps,
// kept inside a bracket where the curve falls too steeply for them.
float solveTyre(float acc, float s0, float c, const Grip& grip) {
  if (grip.peak <= 0) return -acc;
  float slope;
  if (!(c > 1e-9f)) return grip(s0, slope) - acc;
  const float tol = 1e-4f * grip.peak;
  float lo = -acc - grip.peak, hi = -acc + grip.peak;
  float x = 0;
  for (int i = 0; i < kRootIterations; ++i) {
    const float q = acc + x - grip(s0 - c * x, slope);
    if (std::fabs(q) < tol) break;
    if (q > 0)
      hi = std::min(hi, x);
    else
      lo = std::max(lo, x);
    const float dq = 1.0f + c * slope;
    float next = dq > 0.25f ? x - q / dq : 0.5f * (lo + hi);
    if (!(next > lo && next < hi)) next = 0.5f * (lo + hi);
    x = next;
  }
  return finiteOr(x, -acc);
}

struct Row {
  btVector3 r;         // application point from the centre of mass
  btVector3 rxF, rxS;  // r x forward, r x sideways
  btVector3 turnF, turnS;  // the body's spin per unit impulse along each
  float kb = 0;        // inverse effective mass of the body along forward
  float ky = 0;        // and along sideways
  float ref = 1;       // speed the slips are measured against
  Grip gripX, gripY;
  float limitB = 0;    // brake and rolling resistance, N·m x step
  float limitM = 0;    // the motor's whole impulse this step, signed
  float driveSlip = 0; // the slip the drive holds the tyre at, signed; 0 for none
  float px = 0, py = 0, pb = 0;  // accumulated impulses
  float pm = 0;                  // of the motor, within 0..limitM
  float spin = 0;                // predicted spin
  float I = 1;
  bool locked = false;           // the brake held the wheel last time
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
  for (int i = 0; i < count; ++i)
    if (!wheels[i].hit) wheels[i].lastForward = wheels[i].lastSideways = 0;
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

  // A car standing still with no drive is parked: its tyres hold the body
  // where it stands and keep it from turning, while it settles on its
  // springs. Pitch and roll move the contacts but not the body, so the
  // settling neither creeps nor rocks the car to and fro.
  btVector3 level(0, 0, 0);
  bool parked = grounded == count;
  for (int i = 0; i < count && parked; ++i) {
    const Wheel& w = wheels[i];
    parked = w.motorTorque == 0;
    level += w.hitNormal.length2() > 1e-8f ? w.hitNormal.normalized() : w.up;
  }
  if (parked && level.length2() > 1e-8f) {
    level.normalize();
    const btVector3 planar = body.velocity - level * body.velocity.dot(level);
    parked = planar.length() < kParkSpeed && std::fabs(body.angularVelocity.dot(level)) < kParkSpin;
  } else {
    parked = false;
  }
  // The body's turn as the tyres see it.
  auto turning = [&](const btVector3& om) { return parked ? level * om.dot(level) : om; };

  static thread_local std::vector<Row> rowStore;
  rowStore.assign(static_cast<size_t>(count), Row{});
  Row* rows = rowStore.data();

  // Suspension: explicit spring and damper, kept within what the body's mass
  // can take in one step so light bodies do not blow up.
  btVector3 v = body.velocity + body.linearAcceleration * h;
  btVector3 omega = body.angularVelocity + body.angularAcceleration * h;
  for (int i = 0; i < count; ++i) {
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

  // Tyre frames and the slips at the start of the step.
  for (int i = 0; i < count; ++i) {
    Wheel& w = wheels[i];
    Row& row = rows[i];
    if (!w.grounded) {
      w.spin = std::clamp(finiteOr(freeSpin(w, row.I, h), 0.0f), -kMaxSpin, kMaxSpin);
      continue;
    }
    const btVector3 n = w.hitNormal.length2() > 1e-8f ? w.hitNormal.normalized() : w.up;
    w.forwardDir = inPlane(w.heading, n);
    w.sidewaysDir = n.cross(w.forwardDir);
    const btVector3 vc = body.velocity + turning(body.angularVelocity).cross(row.r) - w.groundVelocity;
    const float vx = vc.dot(w.forwardDir);
    const float vy = vc.dot(w.sidewaysDir);
    row.ref = std::max(std::fabs(vx), kReferenceSpeed);
    w.forwardSlip = finiteOr((w.spin * w.radius - vx) / row.ref, 0.0f);
    w.sidewaysSlip = finiteOr(vy / row.ref, 0.0f);
    const float stick =
        std::clamp(1.0f - std::sqrt(vx * vx + vy * vy) / kStaticSpeed, 0.0f, 1.0f);
    auto grip = [&](const WheelFrictionCurve& c) {
      Grip g;
      g.curve = &c;
      g.load = finiteOr(w.load * h, 0.0f);
      g.stick = stick;
      g.peak = finiteOr(g.load * std::max(c.extremumValue, c.asymptoteValue) * c.stiffness, 0.0f);
      return g;
    };
    row.gripX = grip(w.forward);
    row.gripY = grip(w.sideways);
    row.limitB = finiteOr((w.brakeTorque + kRollingResistance * w.load * w.radius) * h, 0.0f);
    row.rxF = row.r.cross(w.forwardDir);
    row.rxS = row.r.cross(w.sidewaysDir);
    row.turnF = Iinv * row.rxF;
    row.turnS = Iinv * row.rxS;
    row.kb = body.inverseMass + row.rxF.dot(turning(row.turnF));
    row.ky = body.inverseMass + row.rxS.dot(turning(row.turnS));
    const float damping = 1.0f + h * w.dampingRate / row.I;
    row.spin = (w.spin + h * w.motorTorque / row.I) / damping;
    row.spin = std::clamp(finiteOr(row.spin, 0.0f), -kMaxSpin, kMaxSpin);
    row.limitM = finiteOr(h * w.motorTorque / damping, 0.0f);
    row.pm = row.limitM;
    const float best = bestSlip(w.forward);
    if (row.limitM != 0 && best > 0)
      row.driveSlip = (row.limitM > 0 ? kDriveSlip : -kDriveSlip) * best;
    row.locked = std::fabs(row.spin) * row.I <= row.limitB;
  }

  auto pushX = [&](const Wheel& w, Row& row, float dp) {
    v += w.forwardDir * (dp * body.inverseMass);
    omega += row.turnF * dp;
    row.spin -= dp * w.radius / row.I;
    row.px += dp;
  };
  auto pushY = [&](const Wheel& w, Row& row, float dq) {
    v += w.sidewaysDir * (dq * body.inverseMass);
    omega += row.turnS * dq;
    row.py += dq;
  };

  // Start from last step's tyre forces, within this step's grip: a car in a
  // steady turn or under steady throttle is then solved in a pass or two.
  for (int i = 0; i < count; ++i) {
    Wheel& w = wheels[i];
    Row& row = rows[i];
    if (!w.grounded) continue;
    pushX(w, row, std::clamp(w.lastForward * h, -row.gripX.peak, row.gripX.peak));
    pushY(w, row, std::clamp(w.lastSideways * h, -row.gripY.peak, row.gripY.peak));
  }

  for (int it = 0; it < kIterations; ++it) {
    float moved = 0, scale = 0;  // impulse changed in this pass, against the grip
    for (int i = 0; i < count; ++i) {
      Wheel& w = wheels[i];
      Row& row = rows[i];
      if (!w.grounded) continue;
      const float r = w.radius;
      const float px0 = row.px, py0 = row.py;
      // Rolling and braking together. The tyre's force always sits on its
      // curve at the slip it leaves at the end of the step (implicit, so a
      // light wheel cannot overshoot), and the brake holds the wheel still
      // when it can.
      {
        const float vx = (v + turning(omega).cross(row.r) - w.groundVelocity).dot(w.forwardDir);
        float dp = 0, dl = 0;
        // Locked: slip -vx / ref, the wheel stays at zero; valid while the
        // brake can hold it.
        auto tryLocked = [&] {
          dp = solveTyre(row.px, -vx / row.ref, row.kb / row.ref, row.gripX);
          dl = dp * r - row.spin * row.I;
          return std::fabs(row.pb + dl) <= row.limitB;
        };
        // Turning: the brake gives all it has against the spin; valid while
        // the spin keeps its direction.
        auto tryTurning = [&] {
          const float want = row.pb - row.spin * row.I;  // what would stop it now
          dl = (want > 0 ? row.limitB : -row.limitB) - row.pb;
          const float spin = row.spin + dl / row.I;
          dp = solveTyre(row.px, (spin * r - vx) / row.ref, (row.kb + r * r / row.I) / row.ref,
                         row.gripX);
          return row.limitB <= 0 || (spin - dp * r / row.I) * row.spin > 0;
        };
        // Try last step's state first: usually one tyre solve per pass.
        auto solveBrake = [&] {
          if (row.locked ? tryLocked() : tryTurning()) {
          } else if (row.locked ? tryTurning() : tryLocked()) {
            row.locked = !row.locked;
          } else {
            // On the edge between the two: hold what the brake can, wheel free.
            tryLocked();
            dl = std::clamp(row.pb + dl, -row.limitB, row.limitB) - row.pb;
            const float spin = row.spin + dl / row.I;
            dp = solveTyre(row.px, (spin * r - vx) / row.ref, (row.kb + r * r / row.I) / row.ref,
                           row.gripX);
          }
        };
        solveBrake();
        // The drive passes its torque only while the tyre is below its best
        // slip; past it the wheel is held there and the rest of the torque is
        // not passed on, so excess torque cannot tip the tyre over its peak
        // and spin it up.
        float dm = 0;
        if (row.driveSlip != 0) {
          const float sign = row.limitM > 0 ? 1.0f : -1.0f;
          const float slipEnd =
              ((row.spin + (dl - dp * r) / row.I) * r - (vx + row.kb * dp)) / row.ref;
          if (sign * slipEnd > sign * row.driveSlip || row.pm != row.limitM) {
            // Held: the tyre at the drive slip, the brake all it has against the spin.
            float slope;
            const float hp = row.gripX(row.driveSlip, slope) - row.px;
            const float spinEnd = (row.driveSlip * row.ref + vx + row.kb * hp) / r;
            const float turn = spinEnd != 0 ? spinEnd : row.spin;
            const float hl = (turn > 0 ? -row.limitB : row.limitB) - row.pb;
            const float hm = (spinEnd - row.spin) * row.I - hl + hp * r;
            const float pm = row.pm + hm;
            if (sign * pm >= 0 && sign * pm <= sign * row.limitM) {
              dp = hp;
              dl = hl;
              dm = hm;
            } else {
              // The motor at one of its ends: all of it, or none.
              const float end = sign * pm > sign * row.limitM ? row.limitM : 0.0f;
              row.spin += (end - row.pm) / row.I;
              row.pm = end;
              solveBrake();
            }
          }
        }
        pushX(w, row, dp);
        row.spin += (dl + dm) / row.I;
        row.pb += dl;
        row.pm += dm;
      }
      // Sideways: the force opposes the slide, on the curve at the slip left.
      {
        const float vy = (v + turning(omega).cross(row.r) - w.groundVelocity).dot(w.sidewaysDir);
        pushY(w, row, solveTyre(row.py, -vy / row.ref, row.ky / row.ref, row.gripY));
      }
      // Both together within the grip ellipse.
      const float gx = row.gripX.peak, gy = row.gripY.peak;
      if (gx > 0 && gy > 0) {
        const float ex = row.px / gx, ey = row.py / gy;
        const float e = ex * ex + ey * ey;
        if (e > 1.0f) {
          const float s = 1.0f / std::sqrt(e);
          pushX(w, row, row.px * s - row.px);
          pushY(w, row, row.py * s - row.py);
        }
      }
      moved = std::max({moved, std::fabs(row.px - px0), std::fabs(row.py - py0)});
      scale = std::max({scale, gx, gy});
    }
    if (moved <= 1e-3f * scale) break;  // settled
  }

  for (int i = 0; i < count; ++i) {
    Wheel& w = wheels[i];
    Row& row = rows[i];
    if (!w.grounded) continue;
    // The grip ellipse may have moved the spin last: the drive gives back
    // what would push the tyre past its drive slip, then the brake has the
    // last word.
    if (row.driveSlip != 0) {
      const float vx = (v + turning(omega).cross(row.r) - w.groundVelocity).dot(w.forwardDir);
      const float hold = (row.driveSlip * row.ref + vx) / w.radius;
      const float over = (row.spin - hold) * row.I;  // angular impulse too much
      const float back = row.limitM > 0 ? std::clamp(over, 0.0f, row.pm)
                                        : std::clamp(over, row.pm, 0.0f);
      row.spin -= back / row.I;
      row.pm -= back;
    }
    const float pb = std::clamp(row.pb - row.spin * row.I, -row.limitB, row.limitB);
    row.spin += (pb - row.pb) / row.I;
    w.spin = std::clamp(finiteOr(row.spin, 0.0f), -kMaxSpin, kMaxSpin);
    const btVector3 f =
        w.up * w.load + (w.forwardDir * row.px + w.sidewaysDir * row.py) * (1.0f / h);
    w.force = finite(f) ? f : btVector3(0, 0, 0);
    w.lastForward = finiteOr(row.px / h, 0.0f);
    w.lastSideways = finiteOr(row.py / h, 0.0f);
  }
}

}  // namespace engine::WheelSolver
