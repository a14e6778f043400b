// The car list as data, and the cars the builder makes from it.

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "content/cars/CarBuilder.h"
#include "content/cars/CarData.h"
#include "engine/core/Log.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Mesh.h"
#include "game/garage/RealisticPlayerCarVisual.h"
#include "game/settings/ShadowProjector_Settings.h"
#include "tests/support/TestRig.h"

namespace {

using content::CarData;

// Checks the stored list as a whole: index 0 is the withdrawn car, the rest can be played, and no
// two playable cars share a mass, power, top speed, name or set of ratios.
TEST(CarList, WithdrawnCarFirstThenSixOrMorePlayableCarsThatDiffer) {
  const auto& cars = content::carList();
  // Seven entries are the withdrawn car plus six playable ones.
  ASSERT_GE(cars.size(), 7u);
  EXPECT_TRUE(cars[0].withdrawn);
  EXPECT_EQ(content::firstPlayableCar(), 1);
  // Sets drop duplicates, so a set as large as the number of playable cars means that the values
  // all differ. With six playable cars, two of equal mass would leave five entries.
  std::set<float> masses, powers, tops;
  std::set<std::string> drives, names;
  std::set<std::vector<float>> ratios;
  for (std::size_t i = 0; i < cars.size(); ++i) {
    const CarData& c = cars[i];
    SCOPED_TRACE(c.name);
    // The id must equal the position, because cars are looked up and built by number.
    EXPECT_EQ(c.id, static_cast<int>(i));
    EXPECT_GE(c.driveTypeIndex(), 0);
    // There is one ratio more than there are gears, as slot 0 comes before the first gear: two
    // gears need three values, such as 0, 1, 0.8.
    EXPECT_EQ(static_cast<int>(c.gearRatio.size()), c.numberOfGears + 1);
    EXPECT_FALSE(c.colors.empty());
    // The withdrawn car is held to the checks above but kept out of the sets, so it may share its
    // values with a playable car.
    if (i == 0) continue;
    EXPECT_FALSE(c.withdrawn);
    masses.insert(c.mass);
    powers.insert(c.enginePower);
    tops.insert(c.maxSpeed);
    drives.insert(c.driveType);
    names.insert(c.name);
    ratios.insert(c.gearRatio);
  }
  std::size_t playable = cars.size() - 1;
  EXPECT_EQ(masses.size(), playable);
  EXPECT_EQ(powers.size(), playable);
  EXPECT_EQ(tops.size(), playable);
  EXPECT_EQ(names.size(), playable);
  EXPECT_EQ(ratios.size(), playable);
  EXPECT_EQ(drives.size(), 4u);  // every drive type is driven by someone
  EXPECT_LT(cars[1].price, 1);   // the first playable car is free
}

TEST(CarList, OutsideTheListIsAnError) {
  engine::LogCapture log;
  // Tries the first number on either side of the list, -1 and the size itself. Both must give null
  // and log one error, hence the count of 2.
  EXPECT_EQ(content::findCar(-1), nullptr);
  EXPECT_EQ(content::findCar(static_cast<int>(content::carList().size())), nullptr);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "no car"), 2);
  EXPECT_NE(content::findCar(1), nullptr);
}

// Runs the reader over a table of texts. A value that cannot be used is reported and may be
// corrected while the read still succeeds; text that cannot be parsed, is no object or is nested
// too deeply makes it fail.
TEST(CarDataReader, ReadsAndCorrects) {
  // One row: the text, the expected result, the exact number of errors and warnings, and an
  // optional look at the car that was read.
  struct Case {
    const char* name;
    const char* json;
    bool ok;
    int errors, warnings;
    // Null where the return value and the log counts say enough; the loop tests for this before
    // calling it.
    std::function<void(const CarData&)> check;
  };
  const Case cases[] = {
      {"complete", R"({"id": 3, "name": "T", "driveType": "AllWheels", "mass": 900, "numberOfGears": 2,
                       "gearRatio": [0, 1, 0.8], "colors": [[1, 0, 0]], "wheels": {"radius": 0.3}})",
       true, 0, 0,
       [](const CarData& c) {
         EXPECT_EQ(c.driveTypeIndex(), 3);
         EXPECT_FLOAT_EQ(c.mass, 900);
         EXPECT_FLOAT_EQ(c.wheels.radius, 0.3f);
         // One colour is listed and index 5 is asked for: an index past the end still gives a
         // listed colour.
         EXPECT_EQ(c.paintColor(5), engine::Color(1, 0, 0));
       }},
      {"not JSON", "{mass: 1", false, 1, 0, nullptr},
      {"not an object", "[1, 2]", false, 1, 0, nullptr},
      {"wrong types keep defaults", R"({"mass": "heavy", "gearRatio": [0,1,1,1,1,1,1,1]})", true, 0, 1,
       [](const CarData& c) { EXPECT_FLOAT_EQ(c.mass, 1300); }},
      {"values that cannot drive", R"({"mass": -5, "driveType": "Sideways", "numberOfGears": 0, "gearRatio": [0, 1]})",
       true, 3, 0,
       [](const CarData& c) {
         // The three errors are the mass, the drive type and the gear count. The two ratios fit
         // the corrected count of one gear, so they add no fourth error.
         EXPECT_FLOAT_EQ(c.mass, 1300);
         EXPECT_EQ(c.driveType, "Rear");
         EXPECT_EQ(c.numberOfGears, 1);
       }},
      {"too few ratios", R"({"numberOfGears": 3, "gearRatio": [0, 1]})", true, 1, 0, nullptr},
      {"the largest gear count", R"({"numberOfGears": 2147483647, "gearRatio": [0, 1]})", true, 1, 0,
       [](const CarData& c) { EXPECT_EQ(c.numberOfGears, INT_MAX); }},
      {"too deep", R"({"a":[[[[[[[[[[1]]]]]]]]]]})", false, 1, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each row keeps the counts of one row out of the next.
    engine::LogCapture log;
    CarData carData;
    // A marker for the failing rows: a read that returns false must leave the caller's car as it
    // was, so the name has to survive.
    carData.name = "untouched";
    EXPECT_EQ(content::readCarData(c.json, carData, "test.json"), c.ok);
    EXPECT_EQ(log.count(engine::LogLevel::Error), c.errors);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), c.warnings);
    if (!c.ok) {
      EXPECT_EQ(carData.name, "untouched");
    }
    if (c.check) c.check(carData);
  }
}

// Holds an engine for the length of a test, since cars are live objects with physics and need one
// to be built in.
class CarBuilder : public ::testing::Test {
 protected:
  vehicle_test::TestEngine t;
};

// Builds each car of the list, the withdrawn one included, with the default options, and compares
// the objects with the car's data. The defaults give the player's car.
TEST_F(CarBuilder, BuildsEveryListedCarComplete) {
  for (int i = 0; i < static_cast<int>(content::carList().size()); ++i) {
    const CarData& carData = content::carList()[static_cast<std::size_t>(i)];
    SCOPED_TRACE(carData.name);
    engine::GameObject* car = content::buildCar(i);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name(), carData.name);
    EXPECT_EQ(car->tag(), "Player");
    auto* c = car->getComponent<Tervane::EasyCarController>();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(car->getComponent<Tervane::EasyCarAudio>(), nullptr);
    ASSERT_NE(car->getComponent<game::Car_AI>(), nullptr);
    EXPECT_NE(car->getComponent<game::Car_AI>()->rayPosition.get(), nullptr);
    auto* rb = car->getComponent<engine::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->mass(), carData.mass);
    EXPECT_NE(car->getComponent<engine::BoxCollider>(), nullptr);

    // Four wheels: front left, front right, rear left, rear right.
    ASSERT_EQ(c->Wheel_Colliders.size(), 4u);
    ASSERT_EQ(c->Wheel_Transforms.size(), 4u);
    // Local wheel positions in the order front left, front right, rear left, rear right. The
    // comparisons further down depend on this order.
    engine::Vector3 p[4];
    for (int w = 0; w < 4; ++w) {
      ASSERT_TRUE(c->Wheel_Colliders[static_cast<std::size_t>(w)]);
      p[w] = c->Wheel_Colliders[static_cast<std::size_t>(w)]->transform().localPosition();
      EXPECT_FLOAT_EQ(c->Wheel_Colliders[static_cast<std::size_t>(w)]->radius(), carData.wheels.radius);
      // The skid marks sit on the same object as the collider, one set for each wheel.
      EXPECT_NE(c->Wheel_Colliders[static_cast<std::size_t>(w)]->getComponent<game::WheelSkidmarks>(), nullptr);
      // The tyre and the rim turn with the wheel, under its "Rings".
      engine::Transform* rings = c->Wheel_Transforms[static_cast<std::size_t>(w)]->transform().find("Rings");
      ASSERT_NE(rings, nullptr);
      for (const char* part : {"Tyre", "Rim 0"}) {
        engine::Transform* t = rings->find(part);
        ASSERT_NE(t, nullptr) << part;
        auto* filter = t->gameObject().getComponent<engine::MeshFilter>();
        ASSERT_NE(filter, nullptr);
        // An empty mesh would pass the null checks and yet draw nothing, so the vertices are
        // counted.
        EXPECT_GT(filter->sharedMesh()->vertexCount(), 0);
      }
    }
    // Forward is +z and right is +x: the front wheel has the larger z and the left wheel the
    // smaller x.
    EXPECT_GT(p[0].z, p[2].z);
    EXPECT_LT(p[0].x, p[1].x);
    EXPECT_LT(p[2].x, p[3].x);
    // The wheelbase is the distance in z between a front and a rear wheel, so wheels at 1.3 and
    // -1.3 would mean 2.6.
    EXPECT_FLOAT_EQ(p[0].z - p[2].z, carData.wheels.wheelbase);

    // The data holds the drive type as a name; its index must match the controller's enumeration
    // value for the cast to be meaningful.
    EXPECT_EQ(static_cast<int>(c->driveWheels), carData.driveTypeIndex());
    EXPECT_FLOAT_EQ(c->enginePower, carData.enginePower);
    EXPECT_FLOAT_EQ(c->maxSpeed, carData.maxSpeed);
    EXPECT_EQ(c->gearRatio, carData.gearRatio);
    EXPECT_EQ(c->numberOfGears, carData.numberOfGears);
    ASSERT_TRUE(c->centerOfMass);
    EXPECT_TRUE(engine::Vector3::approximately(c->centerOfMass->transform().localPosition(),
                                               carData.centerOfMassPoint()));
    ASSERT_TRUE(c->body);
    auto* body = c->body->getComponent<engine::MeshRenderer>();
    ASSERT_NE(body, nullptr);
    // The slots have fixed meanings: 0 is the paint and 3 the brake lamps, both read by number
    // below.
    EXPECT_EQ(body->sharedMaterials().size(), 6u);
    ASSERT_NE(c->brakeMaterial, nullptr);
    // The same object, not an equal one: a change the controller makes to its brake material shows
    // on the body just when the body draws that very material.
    EXPECT_EQ(body->sharedMaterials()[3], c->brakeMaterial);
    // The player's car wears its detailed visual in the saved paint (entry 0 unsaved).
    EXPECT_EQ(c->body->name(), carData.name + " Detailed_Visual");
    // Palettes are kept in 8-bit channels.
    const engine::Color painted = body->sharedMaterials()[0]->color(), wanted = carData.paintColor(0);
    // Rounding to 8 bits moves a channel by at most half a step: 0.5 becomes 128/255, about 0.502,
    // which lies within the 1/255 allowed.
    EXPECT_NEAR(painted.r, wanted.r, 1.0f / 255);
    EXPECT_NEAR(painted.g, wanted.g, 1.0f / 255);
    EXPECT_NEAR(painted.b, wanted.b, 1.0f / 255);
    ASSERT_EQ(c->brakeLights.size(), 2u);
    ASSERT_EQ(c->reverseLights.size(), 2u);
    for (auto& l : c->brakeLights) {
      EXPECT_NE(l->getComponent<engine::LensFlare>(), nullptr);
      EXPECT_LT(l->transform().localPosition().z, 0);  // at the back
    }
    for (auto& l : c->reverseLights) EXPECT_NE(l->getComponent<engine::LensFlare>(), nullptr);
    // Removed at once rather than at the end of a frame, as no frame runs between the cars of this
    // loop.
    engine::destroyImmediate(car);
  }
}

// The blob shadow under the car: a shadeless, shadowless quad on the ground,
// a little larger than the body, that the saved setting can hide and that
// stays drawn when the detailed visual hides the car's own meshes.
engine::GameObject* blobShadow(engine::GameObject& car) {
  engine::GameObject* found = nullptr;
  // Inactive objects are visited too, so a shadow hidden by the setting is still found. A car
  // without one gives null.
  car.visit(true, [&](const engine::GameObject& g) {
    if (g.name() != "Blob Shadow") return false;
    found = const_cast<engine::GameObject*>(&g);
    return true;
  });
  return found;
}

// Shared by the opponent and the player's car. An ASSERT that fails here returns from this helper
// alone, so the calling test carries on with its next car.
void expectBlobShadow(engine::GameObject& car, const content::CarBodyData& body) {
  engine::GameObject* shadow = blobShadow(car);
  ASSERT_NE(shadow, nullptr) << car.name();
  EXPECT_NE(shadow->getComponent<game::ShadowProjector_Settings>(), nullptr);
  auto* r = shadow->getComponent<engine::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->enabled());
  // Active in the hierarchy, not merely on itself: a shadow placed under a mesh that the detailed
  // visual hides would be switched off with it.
  EXPECT_TRUE(shadow->activeInHierarchy());
  EXPECT_EQ(r->shadowCastingMode, engine::ShadowCastingMode::Off);
  EXPECT_EQ(r->sharedMaterials()[0]->blend, engine::BlendMode::AlphaBlend);
  // A collider on the quad would take part in the physics right beneath the car.
  EXPECT_EQ(shadow->getComponent<engine::Collider>(), nullptr);
  // The shadow's world position is brought into the car's own space, so the limits hold wherever
  // the car stands and however it is turned.
  const engine::Vector3 at = car.transform().inverseTransformPoint(shadow->transform().position());
  EXPECT_NEAR(at.x, 0.0f, 1e-4f);
  EXPECT_NEAR(at.z, 0.0f, 1e-4f);
  EXPECT_GT(at.y, 0.0f);  // on the ground, above it
  EXPECT_LT(at.y, 0.1f);
  // The scale is compared directly with the body's width and length, which takes the quad to
  // measure one unit before scaling.
  EXPECT_GT(shadow->transform().lossyScale().x, body.width);
  EXPECT_GT(shadow->transform().lossyScale().z, body.length);
}

TEST_F(CarBuilder, EveryCarCarriesABlobShadowUnderItsShownBody) {
  for (int i = 0; i < static_cast<int>(content::carList().size()); ++i) {
    const CarData& carData = content::carList()[static_cast<std::size_t>(i)];
    SCOPED_TRACE(carData.name);
    // Opponents and the player's car are built in different ways, so both roles are checked for
    // each car.
    content::CarBuildOptions opponent;
    opponent.role = content::CarRole::Opponent;
    engine::GameObject* rival = content::buildCar(i, opponent);
    expectBlobShadow(*rival, carData.body);

    // The player's car wears its detailed visual; the paint still goes on its body.
    engine::GameObject* player = content::buildCar(i);
    expectBlobShadow(*player, carData.body);
    auto* visual = player->getComponent<game::RealisticPlayerCarVisual>();
    ASSERT_NE(visual, nullptr);
    ASSERT_TRUE(visual->visualInstance);
    // The paint must go to the renderer of the visual that is shown; on a hidden mesh a change of
    // colour would not be seen.
    EXPECT_EQ(visual->colorRenderer.get(), visual->visualInstance->getComponent<engine::MeshRenderer>());
    engine::destroyImmediate(rival);
    engine::destroyImmediate(player);
  }
}

TEST_F(CarBuilder, SavedReflectionTwoHidesTheBlobShadow) {
  // Saved before the cars are built, so the setting is there when their components start.
  engine::SavedPrefs::setInt("Reflection", 2);
  content::CarBuildOptions opponent;
  opponent.role = content::CarRole::Opponent;
  engine::GameObject* rival = content::buildCar(1, opponent);
  engine::GameObject* player = content::buildCar(1);
  // One frame lets the components of the new cars start before their shadows are looked at.
  t.eng.step();
  for (engine::GameObject* car : {rival, player}) {
    engine::GameObject* shadow = blobShadow(*car);
    ASSERT_NE(shadow, nullptr);
    // The shadow alone is switched off and its car stays active, so the setting does not reach
    // further than the quad.
    EXPECT_FALSE(shadow->activeSelf());
    EXPECT_TRUE(car->activeSelf());
  }
}

// Two cars with the same number but different roles: the options must shape the first without
// touching the second, which has defaults.
TEST_F(CarBuilder, RolesPaintAndOwnTailLamps) {
  content::CarBuildOptions opponent;
  opponent.role = content::CarRole::Opponent;
  opponent.paint = 2;
  opponent.name = "Rival";
  opponent.position = {3, 0, 4};
  engine::GameObject* a = content::buildCar(2, opponent);
  engine::GameObject* b = content::buildCar(2);
  EXPECT_EQ(a->tag(), "Racer");
  EXPECT_EQ(a->name(), "Rival");
  EXPECT_TRUE(engine::Vector3::approximately(a->transform().position(), {3, 0, 4}));
  EXPECT_EQ(b->tag(), "Player");
  auto* ca = a->getComponent<Tervane::EasyCarController>();
  auto* cb = b->getComponent<Tervane::EasyCarController>();
  EXPECT_NE(ca->brakeMaterial, cb->brakeMaterial);  // braking lights one car only
  const CarData& carData = *content::findCar(2);
  // Compared exactly, unlike the player's paint, which passes through a saved palette with 8-bit
  // channels.
  EXPECT_EQ(ca->body->getComponent<engine::MeshRenderer>()->sharedMaterials()[0]->color(), carData.paintColor(2));
}

TEST_F(CarBuilder, PrefabMakesTheCarWhereItIsPlaced) {
  content::CarBuildOptions o;
  o.role = content::CarRole::Opponent;
  engine::Prefab prefab = content::carPrefab(3, o);
  ASSERT_TRUE(prefab.valid());
  // The template can be inspected before a car has been placed from it.
  EXPECT_NE(prefab.templateComponent<Tervane::EasyCarController>(), nullptr);
  engine::GameObject* car = engine::instantiate(prefab, {10, 1, -5}, engine::Quaternion::euler(0, 90, 0));
  ASSERT_NE(car, nullptr);
  // The role given to the prefab reaches the placed copy, whose tag is the opponents' and not the
  // player's.
  EXPECT_EQ(car->tag(), "Racer");
  EXPECT_TRUE(engine::Vector3::approximately(car->transform().position(), {10, 1, -5}));
  // The capture starts here, so the single error counted below belongs to the number 99, which
  // lies outside the list.
  engine::LogCapture log;
  EXPECT_FALSE(content::carPrefab(99).valid());
  EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

}  // namespace
