#pragma once
// The wheel model, free of scene objects: given a body's state and its
// wheels' geometry and ground contacts for one step, it finds each wheel's
// suspension load, tyre forces and new spin. The forces are meant to be
// applied to the body for exactly that step.
//
// Tyre forces come from a small sequential-impulse solve per vehicle. Each
// tyre's rolling and sideways impulses are found implicitly: the force sits on
// its friction curve at the slip it leaves at the end of the step, so a light
// wheel cannot overshoot and spin up without cause. The brake holds the wheel
// still whenever its torque allows. Near a standstill the tyre also holds like
// static friction up to the curve's peak, with gravity cancelled in the same
// step (no creep). Both directions together stay within the tyre's grip, an
// ellipse through the two curves' peaks.
//
// The motor torque is the most the drive can pass to the wheel. It drives the
// wheel up to the speed at which the tyre grips best (kDriveSlip of the
// forward curve's extremum slip) and no faster: torque beyond what the tyre
// can take holds the tyre at its peak instead of spinning the wheel up the
// falling side of the curve, where it would stay. A wheel in the air spins
// freely under the whole torque.
//
// A car at a standstill with no drive is parked: its tyres hold the body
// itself still (and keep it from turning) rather than the contact points,
// so settling on the springs after a stop does not rock it back and forth;
// it then sleeps, at exactly zero velocity.

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btVector3.h>

#include "engine/physics/JointSpring.h"
#include "engine/physics/WheelFrictionCurve.h"

namespace engine::WheelSolver {

// Slips are measured against the rolling speed, but never below this (m/s),
// so a slide at a standstill reads as a slide and not as infinity.
inline constexpr float kReferenceSpeed = 1.0f;
// Below this contact speed (m/s) a tyre can hold up to its peak grip, like
// static friction; above it the curves alone set the grip.
inline constexpr float kStaticSpeed = 3.0f;
// Rolling resistance as a fraction of the load.
inline constexpr float kRollingResistance = 0.015f;
inline constexpr int kIterations = 6;
// The drive holds a tyre at this share of its best slip: just under the
// peak, where the curve is flat, so the grip is all but the most.
inline constexpr float kDriveSlip = 0.9f;
inline constexpr float kMaxSpin = 300.0f;  // rad/s
// A car with no drive on any wheel, all of them on the ground, moving and
// turning slower than this stands parked (see solve).
inline constexpr float kParkSpeed = 0.05f;  // m/s
inline constexpr float kParkSpin = 0.05f;   // rad/s, about the ground's normal

struct Body {
  btVector3 velocity{0, 0, 0};         // m/s
  btVector3 angularVelocity{0, 0, 0};  // rad/s
  btVector3 centerOfMass{0, 0, 0};     // world
  float inverseMass = 0;               // 1/kg; 0 for an immovable body
  btMatrix3x3 inverseInertia = btMatrix3x3::getIdentity();  // world space
  // What else will change the velocities over the step (gravity, forces).
  btVector3 linearAcceleration{0, 0, 0};
  btVector3 angularAcceleration{0, 0, 0};
};

struct Wheel {
  // Settings.
  float radius = 0.5f;
  float mass = 20.0f;
  float dampingRate = 0.25f;
  float suspensionDistance = 0.3f;
  float forceAppPointDistance = 0.0f;
  JointSpring spring{35000.0f, 4500.0f, 0.5f};
  WheelFrictionCurve forward;
  WheelFrictionCurve sideways{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  float motorTorque = 0;  // N·m
  float brakeTorque = 0;  // N·m, 0 or more

  // Geometry of this step, world space.
  btVector3 attach{0, 0, 0};   // top of the suspension
  btVector3 up{0, 1, 0};       // unit; the suspension pushes along it
  btVector3 heading{0, 0, 1};  // unit rolling direction, steer applied

  // Ground found by the caller's cast from attach along -up.
  bool hit = false;
  float hitDistance = 0;  // m from attach
  btVector3 hitPoint{0, 0, 0};
  btVector3 hitNormal{0, 1, 0};
  btVector3 groundVelocity{0, 0, 0};  // of the ground at the contact

  // Carried from step to step.
  float spin = 0;  // rad/s
  // Last step's tyre forces (N), the starting guess of this one's.
  float lastForward = 0, lastSideways = 0;

  // Results.
  bool grounded = false;
  float compression = 0;  // m
  float load = 0;         // N along up
  float forwardSlip = 0;
  float sidewaysSlip = 0;
  btVector3 forwardDir{0, 0, 1};
  btVector3 sidewaysDir{1, 0, 0};
  btVector3 force{0, 0, 0};  // total on the body, N
  btVector3 applyPoint{0, 0, 0};
};

// Spin inertia of a wheel (kg·m²).
float inertia(const Wheel& w);

// Solves one step of dt seconds for the wheels of one body. Non-finite
// inputs give zero forces, never NaN.
void solve(const Body& body, Wheel* wheels, int count, float dt);

}  // namespace engine::WheelSolver
