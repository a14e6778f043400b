#pragma once
// Draws Dear ImGui's draw data with the renderer's own shader (OpenGL 3.3 or
// ES 3.0), for the UI library. Texture ids in the draw data are Texture2D
// pointers; the font atlas becomes one through uploadImGuiFontAtlas.
//
//   auto font = engine::uploadImGuiFontAtlas(*ImGui::GetIO().Fonts);  // keep it
//   render->setOverlay([] { ImGui::Render(); engine::renderImGuiDrawData(ImGui::GetDrawData()); });

#include <memory>

struct ImDrawData;
struct ImFontAtlas;

namespace engine {

class Texture2D;

// Builds the atlas's RGBA pixels into a texture and stores it as the atlas's
// texture id. ImGui keeps only the pointer: hold the returned handle for as
// long as it draws with the atlas.
std::shared_ptr<Texture2D> uploadImGuiFontAtlas(ImFontAtlas& atlas);

// Draws over the frame; call it inside the render module's overlay. Without
// a GL context (headless) it only counts the draws it would make.
void renderImGuiDrawData(const ImDrawData* data);

}  // namespace engine
