/*
 * Hands ImGui's font pixels to a Texture2D and passes ImGui's draw lists to the backend, adding
 * the resulting draws to the module's overlay count. Upload the atlas before drawing its text,
 * because draw commands carry the texture pointer stored in it.
 */
#include "engine/render/ImGuiRenderer.h"

#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture2D.h"
#include "engine/render/detail/Backend.h"

namespace engine {

std::shared_ptr<Texture2D> uploadImGuiFontAtlas(ImFontAtlas& atlas) {
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
  if (!pixels || w <= 0 || h <= 0) {
    log::error("The UI font atlas has no pixels");
    return nullptr;
  }
  // The width is widened before multiplying, so the byte count is worked out in size_t: 512 x 64
  // gives 131072.
  auto tex = Texture2D::fromRgba8(w, h, pixels, static_cast<std::size_t>(w) * h * 4, false);
  tex->setName("UI font atlas");
  tex->wrapMode = TextureWrapMode::Clamp;
  atlas.SetTexID(static_cast<ImTextureID>(tex.get()));
  return tex;
}

void renderImGuiDrawData(const ImDrawData* data) {
  RenderModule* m = RenderModule::current();
  if (!m) {
    log::error("UI draw data can only be drawn inside the render module's overlay");
    return;
  }
  if (!data || !data->Valid) return;
  int draws = 0;
  if (m->hasGpu()) {
    draws = m->backend()->drawOverlay(data);
  } else {
    // Callback commands and empty ones draw no triangles, so they are left out.
    for (int n = 0; n < data->CmdListsCount; ++n)
      for (const ImDrawCmd& cmd : data->CmdLists[n]->CmdBuffer)
        if (!cmd.UserCallback && cmd.ElemCount > 0) ++draws;
  }
  m->addOverlayDrawCalls(draws);
}

}  // namespace engine
