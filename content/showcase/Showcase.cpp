/*
 * Builds a small outdoor scene entirely in code: sky and fog, a sun, a ground plane with a few
 * solids, a glowing lamp, a smoke plume and a tagged camera facing them. buildShowcase sets the
 * render settings first and then creates the objects, using two local helpers for whatever is a
 * mesh with a plain lit colour. Sizes and positions are matched by hand so that parts stand on the
 * ground or on one another, so resizing a part means moving it too.
 */
#include "content/showcase/Showcase.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"

namespace content {

namespace {

using namespace engine;

std::shared_ptr<Material> litMaterial(const char* name, const Color& c) {
  auto m = Material::create(name);
  m->setColor(c);
  return m;
}

// The solids are placed by their centre, so one stands on the ground when y is half its height:
// the cube of size 2 sits at y = 1, the pillar of height 4 at y = 2.
GameObject* meshObject(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                       const Vector3& position) {
  GameObject* g = GameObject::create(name);
  g->transform().setPosition(position);
  g->addComponent<MeshFilter>()->setSharedMesh(std::move(mesh));
  g->addComponent<MeshRenderer>()->setSharedMaterial(std::move(mat));
  return g;
}

}  // namespace

// The scene argument is not used: objects come from GameObject::create, and sky, fog and ambient
// light go into the current RenderSettings.
void buildShowcase(Scene&) {
  RenderSettings& rs = RenderSettings::current();
  auto sky = Material::create("Showcase Sky");
  sky->setColor("_SkyColor", Color(0.24f, 0.47f, 0.85f));
  sky->setColor("_HorizonColor", Color(0.78f, 0.84f, 0.9f));
  sky->setColor("_GroundColor", Color(0.4f, 0.38f, 0.35f));
  sky->setFloat("_SunSize", 0.05f);
  rs.skybox = sky;
  rs.ambientLight = Color(0.32f, 0.35f, 0.42f);
  // Far ground fades into the horizon.
  rs.fog = true;
  rs.fogMode = FogMode::Linear;
  // Same values as the sky's _HorizonColor. Change both together, or the far ground stands out
  // against the sky.
  rs.fogColor = Color(0.78f, 0.84f, 0.9f);
  rs.fogStartDistance = 60;
  // Must stay below the camera's far clip plane of 200, so the ground is fully fogged before it is
  // cut off.
  rs.fogEndDistance = 180;

  GameObject* sun = GameObject::create("Sun");
  sun->transform().setEulerAngles({50, -30, 0});
  auto* sunLight = sun->addComponent<Light>();
  sunLight->type = LightType::Directional;
  sunLight->color = Color(1.0f, 0.95f, 0.85f);
  sunLight->intensity = 0.9f;
  sunLight->shadows = LightShadows::Soft;
  sunLight->shadowStrength = 0.8f;

  GameObject* ground = meshObject("Ground", Primitives::plane(400, 400, 8),
                                  litMaterial("Ground", Color(0.36f, 0.5f, 0.3f)), {0, 0, 10});
  ground->setTag("Ground");

  meshObject("Cube", Primitives::box({2, 2, 2}), litMaterial("Red Paint", Color(0.8f, 0.16f, 0.12f)),
             {-1.8f, 1, 5});
  meshObject("Sphere", Primitives::sphere(1.1f, 32), litMaterial("Blue Paint", Color(0.15f, 0.3f, 0.8f)),
             {1.6f, 1.1f, 6});
  meshObject("Pillar", Primitives::cylinder(0.5f, 4, 24), litMaterial("Stone", Color(0.75f, 0.72f, 0.62f)),
             {-5, 2, 11});

  // A lamp post whose bulb glows: an emissive sphere, a point light and its flare.
  meshObject("Lamp Post", Primitives::cylinder(0.08f, 3, 12), litMaterial("Iron", Color(0.2f, 0.2f, 0.22f)),
             {5.5f, 1.5f, 12});
  auto bulbMat = litMaterial("Bulb", Color(1.0f, 0.8f, 0.45f));
  bulbMat->setEmissionColor(Color(1.0f, 0.7f, 0.3f));
  // The post is 3 tall and centred at 1.5, so it ends at y = 3. The bulb reaches down to 3.1 -
  // 0.22 = 2.88 and overlaps it, leaving no gap.
  GameObject* bulb = meshObject("Lamp", Primitives::sphere(0.22f, 16), bulbMat, {5.5f, 3.1f, 12});
  auto* lamp = bulb->addComponent<Light>();
  lamp->type = LightType::Point;
  lamp->color = Color(1.0f, 0.65f, 0.3f);
  lamp->intensity = 2.0f;
  lamp->range = 6.0f;
  auto* flare = bulb->addComponent<LensFlare>();
  flare->intensity = 1.0f;
  flare->scale = 1.6f;

  // A smoke plume rising from a vent.
  meshObject("Vent", Primitives::cylinder(0.45f, 0.3f, 16), litMaterial("Vent", Color(0.3f, 0.3f, 0.3f)),
             {4.5f, 0.15f, 8});
  GameObject* plume = GameObject::create("Smoke Plume");
  // The top of the vent, which is 0.3 tall and centred at 0.15.
  plume->transform().setPosition({4.5f, 0.3f, 8});
  plume->transform().setEulerAngles({-90, 0, 0});  // emit along +Y
  auto* smoke = plume->addComponent<ParticleSystem>();
  smoke->main().startLifetime = 3.5f;
  smoke->main().startSpeed = 1.4f;
  smoke->main().startSize = 1.1f;
  smoke->main().startColor = Color(0.85f, 0.85f, 0.88f, 0.7f);
  // Negative, so gravity lifts the smoke slightly instead of pulling it down.
  smoke->main().gravityModifier = -0.03f;
  smoke->main().simulationSpace = ParticleSimulationSpace::World;
  // With a lifetime of 3.5 s this settles at about 24 * 3.5 = 84 live particles.
  smoke->emission().rateOverTime = 24;
  smoke->shape().angle = 12;
  smoke->shape().radius = 0.3f;
  smoke->colorOverLifetime().enabled = true;
  // Alpha reaches 0 at the end of the lifetime, so a particle has faded out before it is removed.
  smoke->colorOverLifetime().color = Gradient::fade(Color(1, 1, 1, 1), Color(0.6f, 0.6f, 0.65f, 0));
  auto smokeMat = Material::create("Smoke");
  smokeMat->blend = BlendMode::AlphaBlend;
  smokeMat->shading = MaterialShading::Unlit;
  smoke->material = smokeMat;

  GameObject* cam = GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({0, 2.6f, -5});
  cam->transform().setEulerAngles({6, 0, 0});
  auto* camera = cam->addComponent<Camera>();
  camera->fieldOfView = 60;
  camera->farClipPlane = 200;
  cam->addComponent<CameraRenderData>();

  // The looping music's source goes here.
  GameObject::create("Music");
}

}  // namespace content
