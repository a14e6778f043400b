#pragma once
// Small builders shared by the proving ground's HUD panels.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Image;
class Texture2D;
}  // namespace engine

namespace content::hud {

// White between two radii (fractions of the half size), soft at both edges;
// inner 0 gives a disc.
std::shared_ptr<engine::Texture2D> ringTexture(float inner, float outer);

// A UI object anchored at one point of its parent.
engine::GameObject* uiObject(const char* name, engine::GameObject* parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size);

// An image that never takes touches from the controls underneath.
engine::Image* image(engine::GameObject* on, const engine::Color& colour,
                     std::shared_ptr<engine::Texture2D> sprite = nullptr);

}  // namespace content::hud
