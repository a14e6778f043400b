/*
 * Checks how a car gets its look and how changes to it are chosen, paid for and saved. makeCar
 * builds a car whose visual component replaces the body with a model, fits it to the wheel
 * colliders and hands its car number to the part loaders. A loader applies the saved part and
 * saves a new choice under a key made from that number. Later tests put panels on top: the priced
 * one unlocks an item before fitting it, the free ones go straight to the loaders. Loops that
 * depend on preferences clear them or switch stores for each case.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/garage/CarPartLoaders.h"
#include "game/garage/CarSelect.h"
#include "game/garage/ColorPicker.h"
#include "game/garage/CustomizationEconomy.h"
#include "game/garage/CustomizationPanels.h"
#include "game/garage/RealisticPlayerCarVisual.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "GarageTestUtil.h"

using engine::GameObject;
using engine::Vector3;
using game::CustomizationEconomy;
using game::RealisticPlayerCarVisual;
using garage_test::kAbsent;
namespace Prefs = engine::SavedPrefs;

namespace {

// Places the object relative to its parent; with a null parent it stays at the top level and `at`
// is a position in the scene.
GameObject* child(GameObject* parent, const std::string& name, const Vector3& at = {}) {
  GameObject* g = GameObject::create(name);
  if (parent) g->transform().setParent(&parent->transform(), false);
  g->transform().setLocalPosition(at);
  return g;
}

// A cube of this size with the given materials.
engine::MeshRenderer* cube(GameObject* g, const Vector3& size, std::vector<std::shared_ptr<engine::Material>> m = {}) {
  g->addComponent<engine::MeshFilter>()->setSharedMesh(engine::Primitives::box(size));
  auto* r = g->addComponent<engine::MeshRenderer>();
  // An empty list gets one plain material, so a renderer made without a choice still has an entry
  // 0.
  if (m.empty()) m = {engine::Material::create("m")};
  r->setSharedMaterials(std::move(m));
  return r;
}

// Wheel colliders in the car's order: front right, front left, rear right, rear left.
constexpr std::array<Vector3, 4> kColliders{Vector3{0.8f, 0.3f, 1.3f}, Vector3{-0.8f, 0.3f, 1.3f},
                                            Vector3{0.8f, 0.3f, -1.3f}, Vector3{-0.8f, 0.3f, -1.3f}};

// Stretches the collider layout in width (x) and length (z) but not in height: scaled(2, 2) puts
// the front right wheel at (1.6, 0.3, 2.6).
std::array<Vector3, 4> scaled(float sx, float sz) {
  std::array<Vector3, 4> r;
  for (std::size_t i = 0; i < 4; ++i) r[i] = {kColliders[i].x * sx, kColliders[i].y, kColliders[i].z * sz};
  return r;
}

// The defaults describe a model with twice the car's wheel spacing in width and length, which the
// fit brings down to a scale of 0.5. Turning allWheels off leaves out the fourth name in
// WheelNames.
struct ModelOptions {
  std::array<Vector3, 4> wheels = scaled(2, 2);
  bool allWheels = true;
  int paintMaterials = 1;
};

std::shared_ptr<engine::Prefab> modelTemplate(ModelOptions o = {}) {
  // The options are copied into the builder because it runs when the model is spawned, after this
  // function has returned.
  return std::make_shared<engine::Prefab>("Model", [o] {
    GameObject* m = GameObject::create("Model");
    std::vector<std::shared_ptr<engine::Material>> paint;
    for (int i = 0; i < o.paintMaterials; ++i) paint.push_back(engine::Material::create("paint " + std::to_string(i)));
    // By far the largest box, so the search for the paint renderer settles here and not on the
    // small mirror.
    cube(child(m, "Paint"), {3, 1, 8}, paint);
    cube(child(m, "Mirror"), {0.2f, 0.2f, 0.2f});
    m->addComponent<engine::BoxCollider>();
    m->addComponent<engine::Rigidbody>();
    for (std::size_t i = 0; i < (o.allWheels ? 4u : 3u); ++i)
      cube(child(m, std::string(RealisticPlayerCarVisual::WheelNames[i]), o.wheels[i]), {0.6f, 0.6f, 0.6f});
    return m;
  });
}

// Pointers into one built car for the tests to read. Once root is destroyed they must not be used.
struct Car {
  GameObject* root = nullptr;
  RealisticPlayerCarVisual* visual = nullptr;
  Tervane::EasyCarController* controller = nullptr;
  game::Suspension_Loader* suspension = nullptr;
  game::Spoiler_Loader* spoilers = nullptr;
  game::Custume_Item_Loader* items = nullptr;
  engine::MeshRenderer* ownBody = nullptr;
  engine::MeshRenderer* keptRoof = nullptr;
  engine::MeshRenderer* hiddenRoof = nullptr;
  // Null when the car has no visual or the visual made no model.
  GameObject* model() const { return visual ? visual->visualInstance.get() : nullptr; }
};

// Five colours: red, green, blue, yellow, cyan.
const std::vector<game::Color32>& fivePaints() {
  // Built once and shared. Black is not in the list, so the black that painted returns for a
  // missing renderer cannot pass for a real paint.
  static const std::vector<game::Color32> p = [] {
    std::vector<game::Color32> v;
    const std::uint8_t rgb[5][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}};
    for (const auto& c : rgb) v.emplace_back(c[0], c[1], c[2]);
    return v;
  }();
  return p;
}

// carID is the number given to the visual, templateCarID the one left on the loaders. The two
// differ by default, so a loader that reads 5 must have got it from the visual.
struct CarOptions {
  int carID = 5;
  int templateCarID = 0;
  std::shared_ptr<engine::Prefab> model = modelTemplate();
  bool suspensionFirst = false;  // the loader on the root, ahead of the visual
  int colliders = 4;
};

// Assembles the whole car inside one scope, which ends on return. Fields such as the visual's
// carID and visualPrefab are filled after the component is added, so the scope has to cover them
// too. Tests read the finished model straight after this call, without running a frame.
Car makeCar(const CarOptions& o = {}) {
  Car c;
  engine::ConstructionScope scope;
  c.root = GameObject::create("Car");
  c.root->setTag("Player");
  // Puts the loader ahead of the visual on the same object, an order in which it could act before
  // the model exists.
  if (o.suspensionFirst) c.suspension = c.root->addComponent<game::Suspension_Loader>();
  c.root->addComponent<engine::Rigidbody>()->setIsKinematic(true);
  c.controller = c.root->addComponent<Tervane::EasyCarController>();
  GameObject* wheels = child(c.root, "Wheel Colliders");
  for (int i = 0; i < o.colliders; ++i)
    c.controller->Wheel_Colliders.push_back(
        child(wheels, "W" + std::to_string(i), kColliders[static_cast<std::size_t>(i)])
            ->addComponent<engine::WheelCollider>());
  GameObject* body = child(c.root, "Body");
  c.ownBody = cube(body, {1, 1, 1});
  auto* color = body->addComponent<game::Car_Color>();
  color->colors = fivePaints();
  color->carID = o.templateCarID;
  // Two parents whose names differ by one letter: the roof under "Roofs" keeps its renderer on,
  // the one under "Roof" has it switched off.
  c.keptRoof = cube(child(child(c.root, "Roofs"), "Roof A"), {1, 0.1f, 1});
  c.hiddenRoof = cube(child(child(c.root, "Roof"), "Roof B"), {1, 0.1f, 1});
  GameObject* spoilers = child(c.root, "Spoilers");
  c.spoilers = spoilers->addComponent<game::Spoiler_Loader>();
  c.spoilers->carID = o.templateCarID;
  for (int i = 0; i < 3; ++i) c.spoilers->spoilers.push_back(child(spoilers, "S" + std::to_string(i)));
  GameObject* items = child(c.root, "Wing Items");
  // Stays inactive, so the car number has to reach a loader whose object is switched off.
  items->setActive(false);
  c.items = items->addComponent<game::Custume_Item_Loader>();
  c.items->itemName = "Wing";
  if (!o.suspensionFirst) c.suspension = child(c.root, "Suspension", {0, 0.5f, 0})->addComponent<game::Suspension_Loader>();
  c.suspension->carID = o.templateCarID;
  c.visual = c.root->addComponent<RealisticPlayerCarVisual>();
  c.visual->carID = o.carID;
  c.visual->visualPrefab = o.model;
  return c;
}

engine::Color painted(const Car& c) {
  auto* r = c.visual->colorRenderer.get();
  return r ? r->sharedMaterials()[0]->color() : engine::Color::black();
}

class Customization : public ::testing::Test {
 protected:
  engine::Engine eng;
};

}  // namespace

// The scale is the mean of two ratios, collider width to model width and collider length to model
// length, and the result stays within 0.5 to 2. A model 1.2 times as wide and equally long gives
// (0.833 + 1) / 2 = 0.917; one three times as big would give 0.333 and is held at 0.5.
TEST(CarVisualFit, OneUniformScaleFromTheWheels) {
  struct Case {
    const char* what;
    std::array<Vector3, 4> model;
    float scale;
  };
  std::array<Vector3, 4> narrow = scaled(1, 2);
  // Wheels on the centre line leave no width to divide by, so that ratio counts as 1: (1 + 0.5) /
  // 2 = 0.75.
  for (auto& v : narrow) v.x = 0;
  const Case cases[] = {
      {"twice as wide and long", scaled(2, 2), 0.5f},
      {"three times: clamped", scaled(3, 3), 0.5f},
      {"a fifth of the size: clamped", scaled(0.2f, 0.2f), 2.0f},
      {"20 % wider, as long", scaled(1.2f, 1), (1 / 1.2f + 1) / 2},
      {"no track: width ratio 1", narrow, (1 + 0.5f) / 2},
      {"the same", scaled(1, 1), 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(RealisticPlayerCarVisual::FitScale(c.model, kColliders), c.scale, 1e-4f);
  }
  EXPECT_NEAR(RealisticPlayerCarVisual::FitScale(scaled(1.2f, 1), kColliders), 0.917f, 0.001f);
}

TEST_F(Customization, TheVisualReplacesTheCarsLookAndFitsItToTheColliders) {
  Car c = makeCar();
  GameObject* model = c.model();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->name(), "Model_Visual");
  EXPECT_EQ(model->transform().parent(), &c.root->transform());
  EXPECT_EQ(c.controller->body.get(), model);
  EXPECT_FLOAT_EQ(model->transform().localScale().x, 0.5f);
  // The model's wheels meet the colliders and are hidden.
  for (std::size_t i = 0; i < 4; ++i) {
    GameObject* w = &model->transform().find(RealisticPlayerCarVisual::WheelNames[i])->gameObject();
    // Scaling alone is not enough: the front right wheel at (1.6, 0.3, 2.6) shrinks to (0.8, 0.15,
    // 1.3), so the model must also rise by 0.15 to reach the collider's height of 0.3.
    EXPECT_TRUE(Vector3::approximately(c.root->transform().inverseTransformPoint(w->transform().position()),
                                       kColliders[i]))
        << i;
    EXPECT_FALSE(w->getComponent<engine::MeshRenderer>()->enabled());
  }
  EXPECT_FALSE(c.ownBody->enabled());
  EXPECT_TRUE(c.keptRoof->enabled());     // under "Roofs"
  EXPECT_FALSE(c.hiddenRoof->enabled());  // under "Roof"
  EXPECT_FALSE(model->getComponent<engine::BoxCollider>()->enabled());
  // Kinematic and without collisions, the model's own rigidbody cannot work against the car that
  // carries it.
  EXPECT_TRUE(model->getComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_FALSE(model->getComponent<engine::Rigidbody>()->detectCollisions());
  // The paint renderer is the largest that is no wheel, painted in entry 0.
  ASSERT_TRUE(c.visual->colorRenderer);
  EXPECT_EQ(c.visual->colorRenderer->gameObject().name(), "Paint");
  EXPECT_EQ(painted(c), engine::Color(1, 0, 0));
  // Every loader knows the car, inactive ones too.
  EXPECT_EQ(c.spoilers->carID, 5);
  EXPECT_EQ(c.items->carID, 5);
  EXPECT_EQ(c.suspension->carID, 5);
  EXPECT_EQ(c.root->getComponentInChildren<game::Car_Color>(true)->carID, 5);
}

TEST_F(Customization, WithoutWhatTheFitNeedsTheCarKeepsWhatItCan) {
  {  // A model short of a wheel: used at the origin, unscaled, its wheels shown.
    CarOptions o;
    // One wheel position short, the model cannot be fitted, yet it is still adopted as the
    // controller's body.
    o.model = modelTemplate({.allWheels = false});
    Car c = makeCar(o);
    ASSERT_NE(c.model(), nullptr);
    EXPECT_FLOAT_EQ(c.model()->transform().localScale().x, 1.0f);
    EXPECT_TRUE(Vector3::approximately(c.model()->transform().localPosition(), Vector3::zero()));
    EXPECT_TRUE(c.model()->transform().find("Wheel_FR")->gameObject().getComponent<engine::MeshRenderer>()->enabled());
    EXPECT_EQ(c.controller->body.get(), c.model());
  }
  {  // Three colliders: no model, own meshes, and colour and height do nothing.
    // Cleared first, so the missing key at the end shows that ChangeColor saved nothing.
    Prefs::deleteAll();
    CarOptions o;
    o.colliders = 3;
    Car c = makeCar(o);
    EXPECT_EQ(c.model(), nullptr);
    EXPECT_TRUE(c.ownBody->enabled());
    EXPECT_FALSE(c.visual->colorRenderer);
    c.visual->ChangeColor(2);
    c.visual->ApplySuspension(0.1f);
    EXPECT_FALSE(Prefs::hasKey("CarColor5"));
  }
}

TEST_F(Customization, PaintIsClampedToThePaletteAndTheClampedIndexSaved) {
  struct Case {
    int saved;  // kAbsent: none
    int materials, materialIndex;
    int change;
    engine::Color colour;
    int stored;
  };
  // The palette has entries 0 to 4: 9 becomes 4 (cyan) and -1 becomes 0 (red), and the clamped
  // number is the one stored.
  const Case cases[] = {
      {kAbsent, 1, 0, 9, {0, 1, 1}, 4},   {kAbsent, 1, 0, -1, {1, 0, 0}, 0}, {kAbsent, 1, 0, 2, {0, 0, 1}, 2},
      {kAbsent, 2, 3, 1, {0, 1, 0}, 1},  // slot 3 of two: the second
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.change);
    Prefs::deleteAll();
    CarOptions o;
    o.model = modelTemplate({.paintMaterials = k.materials});
    Car c = makeCar(o);
    // Set after creation, so it takes effect with the ChangeColor below.
    c.visual->colorMaterialIndex = k.materialIndex;
    c.visual->ChangeColor(k.change);
    const auto& m = c.visual->colorRenderer->sharedMaterials();
    // The expected slot is clamped the same way: index 3 with two materials gives min(3, 1) = 1.
    EXPECT_EQ(m[static_cast<std::size_t>(std::min(k.materialIndex, k.materials - 1))]->color(), k.colour);
    EXPECT_EQ(Prefs::getInt("CarColor5", kAbsent), k.stored);
    engine::destroyImmediate(c.root);
  }
  // An out-of-range saved colour is written back clamped at creation.
  Prefs::deleteAll();
  // Creation alone has to correct the value: 7 is past the last entry, so the car shows entry 4
  // and 4 is saved.
  Prefs::setInt("CarColor5", 7);
  Car c = makeCar();
  EXPECT_EQ(painted(c), engine::Color(0, 1, 1));
  EXPECT_EQ(Prefs::getInt("CarColor5", kAbsent), 4);
}

// Heights are offsets from a remembered base and replace one another. Two calls with 0.05 give
// base + 0.05, not base + 0.1, and the earlier -0.1 is gone as well. The loader may sit ahead of
// the visual or on a child, and both arrangements must give the same heights.
TEST_F(Customization, SuspensionIsAppliedAfterTheVisualAndNeverAddsUp) {
  for (bool loaderFirst : {false, true}) {
    SCOPED_TRACE(loaderFirst ? "loader ahead of the visual" : "loader on a child");
    Prefs::deleteAll();
    Prefs::setFloat("Car5Suspension", -0.1f);
    CarOptions o;
    o.suspensionFirst = loaderFirst;
    o.templateCarID = 1;  // the visual hands over 5
    Car c = makeCar(o);
    // Taken from the stored base, not from the current position, which may already include the
    // saved offset.
    const Vector3 base = c.visual->visualBaseLocalPosition;
    const Vector3 own = c.suspension->originalPosition;
    eng.runFrames(1);
    EXPECT_NEAR(c.model()->transform().localPosition().y, base.y - 0.1f, 1e-5f);
    EXPECT_NEAR(c.suspension->transform().localPosition().y, own.y - 0.1f, 1e-5f);
    c.visual->ApplySuspension(0.05f);
    c.visual->ApplySuspension(0.05f);
    EXPECT_NEAR(c.model()->transform().localPosition().y, base.y + 0.05f, 1e-5f);
    // Going through the loader moves the model as well and saves the height under the number
    // handed over, 5 and not 1.
    c.suspension->Select_Suspension(0.08f);
    EXPECT_NEAR(c.model()->transform().localPosition().y, base.y + 0.08f, 1e-5f);
    EXPECT_FLOAT_EQ(Prefs::getFloat("Car5Suspension", 0), 0.08f);
    engine::destroyImmediate(c.root);
  }
}

TEST_F(Customization, ListLoadersShowTheSavedPartAndIgnoreIndicesOutsideTheirLists) {
  // `shown` and `stored` are the state after both steps. With 7 saved and 9 selected, neither fits
  // a list of three, so item 0 stays and the 7 is not overwritten; with 1 saved and 5 selected,
  // item 1 stays shown and saved.
  struct Case {
    int saved;   // kAbsent: none
    int select;  // after start
    int shown;
    int stored;
  };
  const Case cases[] = {
      // Outside the list: the stock part stays and the saved index is left as it is.
      {kAbsent, 1, 1, 1}, {2, 0, 0, 0}, {7, 9, 0, 7}, {-1, -2, 0, -1}, {1, 5, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.saved);
    Prefs::deleteAll();
    if (k.saved != kAbsent) Prefs::setInt("Car5Wing", k.saved);
    GameObject* root = GameObject::create("Items");
    auto* loader = root->addComponent<game::Custume_Item_Loader>();
    loader->carID = 5;
    loader->itemName = "Wing";
    for (int i = 0; i < 3; ++i) {
      loader->items.push_back(child(root, "I" + std::to_string(i)));
      // Item 0, the stock part, starts visible, so a refused index leaves the car with a part on
      // show.
      loader->items.back()->setActive(i == 0);
    }
    eng.runFrames(1);
    loader->Select_Item(k.select);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(loader->items[static_cast<std::size_t>(i)]->activeSelf(), i == k.shown) << i;
    EXPECT_EQ(Prefs::getInt("Car5Wing", kAbsent), k.stored);
    engine::destroyImmediate(root);
  }
}

// A rim number must exist in the lists of all four wheels before anything changes, which keeps a
// car from showing mixed rims.
TEST_F(Customization, RimsChangeOnAllFourWheelsOrNotAtAll) {
  GameObject* root = GameObject::create("Wheels");
  auto* rims = root->addComponent<game::Ring_Loader>();
  rims->carID = 2;
  // Lets the loops address a wheel's list by number. The renderers are stored in the same order,
  // four per wheel, so wheel w with rim i is found at w * 4 + i.
  game::PartList* lists[4] = {&rims->rings_1, &rims->rings_2, &rims->rings_3, &rims->rings_4};
  std::vector<engine::MeshRenderer*> renderers;
  for (int w = 0; w < 4; ++w)
    for (int i = 0; i < 4; ++i) {
      GameObject* g = child(root, "R" + std::to_string(w) + std::to_string(i));
      renderers.push_back(cube(g, {1, 1, 1}));
      lists[w]->push_back(g);
    }
  eng.runFrames(1);
  rims->Select_Ring(2);
  for (int w = 0; w < 4; ++w)
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ((*lists[w])[static_cast<std::size_t>(i)]->activeSelf(), i == 2) << w << i;
      EXPECT_EQ(renderers[static_cast<std::size_t>(w * 4 + i)]->enabled(), i == 2) << w << i;
    }
  EXPECT_EQ(Prefs::getInt("Car2Ring", kAbsent), 2);
  // A wheel whose list is shorter: rim 3 is not there for every wheel.
  rims->rings_3.resize(3);
  rims->Select_Ring(3);
  EXPECT_TRUE((*lists[0])[2]->activeSelf());
  EXPECT_FALSE((*lists[0])[3]->activeSelf());
  EXPECT_EQ(Prefs::getInt("Car2Ring", kAbsent), 2);
  rims->Select_Ring(1);
  EXPECT_TRUE((*lists[2])[1]->activeSelf());
  EXPECT_FALSE((*lists[3])[3]->activeSelf());
}

TEST_F(Customization, NeonPaintAndTheOlderColourScheme) {
  // The saved choices in this test are written before the first frame, which applies them: neon 2
  // is the third colour, green.
  Prefs::setInt("Car4Neon", 2);
  GameObject* root = GameObject::create("Neon Projector");
  auto* light = root->addComponent<engine::Light>();
  auto* neon = root->addComponent<game::Neon_Loader>();
  neon->carID = 4;
  neon->neonLight = light;
  neon->neons = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  auto* body = cube(child(root, "Body"), {1, 1, 1});
  auto* color = body->gameObject().addComponent<game::Car_Color>();
  color->carID = 4;
  color->colors = {game::Color32(255, 255, 255), game::Color32(0, 0, 0)};
  Prefs::setInt("CarColor4", 1);
  auto trimMat = engine::Material::create("trim");
  trimMat->setColor({0.5f, 0.5f, 0.5f});
  auto* older = root->addComponent<game::ColorLoader>();
  older->mat = trimMat;
  older->CarID = "4";
  // Nine entries make 8 a valid index into the list, so it is the limit of 0 to 7 that leaves the
  // trim grey.
  older->Colors = std::vector<engine::Color>(9, engine::Color(1, 0, 1));
  Prefs::setInt("TruckColor4", 8);  // outside 0..7: unchanged
  root->setTag("Player");
  eng.runFrames(1);
  EXPECT_EQ(light->color, engine::Color(0, 1, 0));
  EXPECT_EQ(body->sharedMaterials()[0]->color(), engine::Color(0, 0, 0));
  EXPECT_EQ(trimMat->color(), engine::Color(0.5f, 0.5f, 0.5f));
  neon->Select_Neon(7);  // past the list
  EXPECT_EQ(light->color, engine::Color(0, 1, 0));
  EXPECT_EQ(Prefs::getInt("Car4Neon", kAbsent), 2);
  color->Change_Color(0);
  EXPECT_EQ(body->sharedMaterials()[0]->color(), engine::Color(1, 1, 1));
  EXPECT_EQ(Prefs::getInt("CarColor4", kAbsent), 0);
  // The picker writes "TruckColor0" (nothing writes "TruckID") and tints the car's loader.
  auto* picker = GameObject::create("Picker")->addComponent<game::ColorPicker>();
  picker->Colors = {{0, 0, 1}, {0, 1, 1}};
  // Entry 1 comes from the picker's own two colours, so the trim turns cyan and not the loader's
  // magenta.
  picker->SetColor(1);
  EXPECT_EQ(Prefs::getInt("TruckColor0", kAbsent), 1);
  EXPECT_EQ(trimMat->color(), engine::Color(0, 1, 1));
}

// Items 1 to 4 cost 50 + 50 * item, so item 2 costs 150. Item 9 costs no more than item 4, and 0
// or a negative number is free.
TEST(CustomizationEconomyCosts, ByItemNumber) {
  const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {1, 100}, {2, 150}, {3, 200}, {4, 250}, {9, 250}};
  for (auto [item, cost] : cases) EXPECT_EQ(CustomizationEconomy::GetUnlockCost(item), cost) << item;
}

// TryUnlock grants an item that is stock, flagged with 3 or already fitted, and otherwise tries to
// buy it. Item 2 costs 150, so 150 coins leave 0 and 149 buy nothing. The two paths that set the
// flag also flush it to the file; the others flush nothing.
TEST_F(Customization, UnlockingPaths) {
  struct Case {
    const char* what;
    int flag, fitted, wallet;  // kAbsent: not stored
    int item;
    bool unlocked;
    int walletAfter, flagAfter;
    bool flushed;
  };
  const Case cases[] = {
      {"the stock part", kAbsent, kAbsent, 0, 0, true, 0, kAbsent, false},
      {"flagged", 3, kAbsent, 0, 2, true, 0, 3, false},
      {"fitted before prices: flagged and flushed", kAbsent, 2, 0, 2, true, 0, 3, true},
      {"bought with all the coins", kAbsent, kAbsent, 150, 2, true, 0, 3, true},
      {"one coin short", kAbsent, kAbsent, 149, 2, false, 149, kAbsent, false},
      {"another flag value is no unlock", 1, kAbsent, 0, 3, false, 0, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A store of its own per case keeps one case's flags and coins from the next.
    garage_test::ScopedFileStore store(std::string("unlock ") + k.what);
    auto* garage = GameObject::create("Garage")->addComponent<game::CarSelect>();
    GameObject* shortfall = GameObject::create("Shortfall");
    shortfall->setActive(false);
    garage->noEnoughScores = shortfall;
    garage->CoinTextTotalScores = GameObject::create("Coins")->addComponent<engine::Text>();
    Prefs::setInt("TotalScores", k.wallet);
    if (k.flag != kAbsent) Prefs::setInt("Car3Ring" + std::to_string(k.item) + "Unlocked", k.flag);
    if (k.fitted != kAbsent) Prefs::setInt("Car3Ring", k.fitted);
    // Comes after the setup writes, so a flush seen later is the work of TryUnlock.
    store.markUnflushed();
    engine::LogCapture log;
    EXPECT_EQ(CustomizationEconomy::TryUnlock(3, "Ring", k.item), k.unlocked);
    EXPECT_EQ(Prefs::getInt("TotalScores", kAbsent), k.walletAfter);
    EXPECT_EQ(Prefs::getInt("Car3Ring" + std::to_string(k.item) + "Unlocked", kAbsent), k.flagAfter);
    EXPECT_EQ(store.flushed(), k.flushed);
    // The garage's shortfall notice comes up exactly when the unlock is refused.
    EXPECT_EQ(shortfall->activeSelf(), !k.unlocked);
    // A wallet of 149 picks out the case that is one coin short.
    if (!k.unlocked && k.wallet == 149) {
      EXPECT_TRUE(log.contains("Not enough coins to unlock Ring 2. Required: 150"));
    }
    // A wallet of 150 picks out the purchase, after which the garage's coin text must show the new
    // balance without a frame being run.
    if (k.flushed && k.wallet == 150) {
      EXPECT_EQ(garage->CoinTextTotalScores->text(), "0");
    }
    engine::destroyImmediate(&garage->gameObject());
    engine::destroyImmediate(shortfall);
  }
}

TEST_F(Customization, UnlocksArePerCar) {
  Prefs::setInt("TotalScores", 1000);
  EXPECT_TRUE(CustomizationEconomy::TryUnlock(1, "Spoiler", 2));
  EXPECT_TRUE(CustomizationEconomy::IsUnlocked(1, "Spoiler", 2));
  EXPECT_FALSE(CustomizationEconomy::IsUnlocked(2, "Spoiler", 2));
  EXPECT_FALSE(CustomizationEconomy::IsUnlocked(1, "Roof", 2));
  // 1000 - 150: the one purchase is charged and the IsUnlocked queries cost nothing.
  EXPECT_EQ(Prefs::getInt("TotalScores", 0), 850);
}

// Follows one panel through its states. Picking a locked rim only marks it as pending;
// ConfirmUnlock then buys and fits it, or leaves it pending if the coins fall short, and
// CancelUnlockPanel clears it. A pendingRingID of -1 means that nothing is waiting.
TEST_F(Customization, PricedPanelPendingConfirmCancelAndFailedConfirm) {
  Prefs::setInt("Car3Ring", 2);  // fitted before prices
  Prefs::setInt("TotalScores", 100);
  GameObject* car = GameObject::create("Car");
  car->setTag("Player");
  GameObject* wheels = child(car, "Wheels");
  auto* rims = wheels->addComponent<game::Ring_Loader>();
  rims->carID = 3;
  // Five rims per wheel cover the stock rim 0 and the four items that the panel offers.
  for (game::PartList* l : {&rims->rings_1, &rims->rings_2, &rims->rings_3, &rims->rings_4})
    for (int i = 0; i < 5; ++i) l->push_back(child(wheels, "rim"));
  auto* garage = GameObject::create("Garage")->addComponent<game::CarSelect>();
  GameObject* shortfall = GameObject::create("Shortfall");
  shortfall->setActive(false);
  garage->noEnoughScores = shortfall;

  GameObject* panelObject = GameObject::create("Ring_List");
  // Inactive while it is being filled, so the activation further down refreshes the slots with the
  // lists complete.
  panelObject->setActive(false);
  auto* panel = panelObject->addComponent<game::Car_Ring>();
  GameObject* unlock = GameObject::create("Unlock");
  unlock->setActive(false);
  panel->unlockScreen = unlock;
  for (int i = 0; i < 4; ++i) {
    panel->prices.push_back(GameObject::create("price")->addComponent<engine::Text>());
    panel->locks.push_back(GameObject::create("lock"));
    panel->names.push_back(GameObject::create("name"));
  }
  eng.runFrames(1);
  panelObject->setActive(true);  // refreshes: slot i shows item i + 1
  // Opening the panel has turned the fitted rim 2 into a stored unlock; the wallet check below
  // shows that it cost nothing.
  EXPECT_EQ(Prefs::getInt("Car3Ring2Unlocked", kAbsent), 3);
  // Indexed by slot, one less than the rim number: slot 1 is the fitted rim 2.
  const bool unlockedSlots[4] = {false, true, false, false};
  const char* priceTexts[4] = {"100", "150", "200", "250"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(panel->names[i]->activeSelf(), unlockedSlots[i]) << i;
    EXPECT_EQ(panel->locks[i]->activeSelf(), !unlockedSlots[i]) << i;
    EXPECT_EQ(panel->prices[i]->text(), priceTexts[i]) << i;
  }

  panel->ConfirmUnlock();  // nothing pending
  EXPECT_EQ(Prefs::getInt("TotalScores", 0), 100);

  panel->Select_Ring(3);  // locked: asks first
  EXPECT_EQ(panel->pendingRingID, 3);
  EXPECT_TRUE(unlock->activeSelf());
  EXPECT_EQ(Prefs::getInt("Car3Ring", 0), 2);
  panel->CancelUnlockPanel();
  EXPECT_EQ(panel->pendingRingID, -1);
  EXPECT_FALSE(unlock->activeSelf());

  panel->Select_Ring(3);
  panel->ConfirmUnlock();  // 100 coins of 200: stays pending beside the shortfall
  EXPECT_EQ(panel->pendingRingID, 3);
  EXPECT_TRUE(unlock->activeSelf());
  EXPECT_TRUE(shortfall->activeSelf());
  EXPECT_EQ(Prefs::getInt("Car3Ring", 0), 2);

  // Rim 3 costs 200, so the retry works on the number still pending, without a new selection, and
  // leaves 300.
  Prefs::setInt("TotalScores", 500);
  panel->ConfirmUnlock();
  EXPECT_EQ(panel->pendingRingID, -1);
  EXPECT_FALSE(unlock->activeSelf());
  EXPECT_EQ(Prefs::getInt("TotalScores", 0), 300);
  EXPECT_EQ(Prefs::getInt("Car3Ring", 0), 3);
  EXPECT_TRUE(rims->rings_4[3]->activeSelf());
  EXPECT_TRUE(panel->names[2]->activeSelf());

  panel->Select_Ring(2);  // owned: fitted at once
  EXPECT_EQ(Prefs::getInt("Car3Ring", 0), 2);
  EXPECT_EQ(panel->pendingRingID, -1);

  // Without a car tagged "Player" every slot shows locked and nothing happens.
  engine::destroyImmediate(car);
  // Switched off and on again to trigger the refresh, now with no car to find.
  panelObject->setActive(false);
  panelObject->setActive(true);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(panel->locks[i]->activeSelf()) << i;
  panel->Select_Ring(4);
  EXPECT_EQ(panel->pendingRingID, -1);
}

// The panels are given no reference to the car, so they have to find the one that makeCar tagged
// "Player" and reach its loaders from there.
TEST_F(Customization, FreePanelsCallTheDisplayedCarsLoaders) {
  Prefs::setFloat("Car5Suspension", 0.04f);
  Car c = makeCar();
  GameObject* neon = child(c.root, "Neon Projector");
  auto* light = neon->addComponent<engine::Light>();
  auto* loader = neon->addComponent<game::Neon_Loader>();
  loader->neonLight = light;
  loader->carID = 5;
  loader->neons = {{0, 0, 0}, {0, 0, 1}};
  // Filled before the object is activated, so the loader starts with its list complete.
  c.items->items = {child(&c.items->gameObject(), "a"), child(&c.items->gameObject(), "b")};
  c.items->gameObject().setActive(true);
  GameObject* ui = GameObject::create("Panels");
  auto* slider = ui->addComponent<engine::Slider>();
  // The range has to contain both the saved 0.04 and the -0.05 set later for the slider to hold
  // them.
  slider->setMinValue(-0.1f);
  slider->setMaxValue(0.1f);
  auto* suspension = ui->addComponent<game::Car_Suspension>();
  suspension->suspensionDistance = slider;
  eng.runFrames(2);
  EXPECT_NEAR(slider->value(), 0.04f, 1e-6f);  // shown at the end of the first frame

  ui->addComponent<game::Car_Neon>()->Select_Neon(1);
  EXPECT_EQ(light->color, engine::Color(0, 0, 1));
  ui->addComponent<game::Custume_Item>()->Select_Item(1);
  EXPECT_EQ(Prefs::getInt("Car5Wing", kAbsent), 1);
  ui->addComponent<game::Select_CarColor>()->Select_Color(2);
  EXPECT_EQ(painted(c), engine::Color(0, 0, 1));
  EXPECT_EQ(Prefs::getInt("CarColor5", kAbsent), 2);
  slider->setValue(-0.05f);
  // Called by hand after the slider has moved: it takes over the value, saves it and puts the
  // model 0.05 below its base, replacing the earlier 0.04.
  suspension->Set_Suspension();
  EXPECT_FLOAT_EQ(Prefs::getFloat("Car5Suspension", 0), -0.05f);
  EXPECT_NEAR(c.model()->transform().localPosition().y, c.visual->visualBaseLocalPosition.y - 0.05f, 1e-5f);
}
