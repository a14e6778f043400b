/*
 * Walks the active root canvases, lets their graphics paint into pooled ImDrawLists, and gathers
 * the non-empty lists into one ImDrawData. render() wires the renderer's overlay to the same build
 * and then runs it, so an overlay call in that frame finds the data ready. Lists, statistics and
 * scratch vectors live in Impl between frames, and the returned pointer leads into them until the
 * next build overwrites them.
 */
#include "engine/ui/UiModule.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/ImGuiRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/detail/CanvasList.h"
#include "engine/ui/detail/DrawTarget.h"
#include "engine/ui/detail/UiFonts.h"
#include "engine/ui/detail/UiWalk.h"

namespace engine {

struct UiModule::Impl {
  // Declared ahead of the pool because the draw lists keep a pointer to it; members are destroyed
  // in reverse order, so the lists go first.
  ImDrawListSharedData shared;
  std::vector<std::unique_ptr<ImDrawList>> pool;
  // Borrowed from the pool. The draw data points at this vector's storage, so it may change only
  // during a build.
  std::vector<ImDrawList*> lists;
  ImDrawData data;
  bool built = false;
  int builtFrame = -1;
  UiFrameStats stats;
  RenderModule* wiredTo = nullptr;
  std::vector<Canvas*> canvases;  // this frame's, kept for its storage
  std::vector<ImVec4> clips;      // likewise
};

UiModule::UiModule() : impl_(std::make_unique<Impl>()) {}

UiModule::~UiModule() { shutdown(); }

const ImDrawData* UiModule::drawData() const { return impl_->built ? &impl_->data : nullptr; }

const UiFrameStats& UiModule::lastFrame() const { return impl_->stats; }

const ImDrawData* UiModule::buildDrawData(bool force) {
  Impl& m = *impl_;
  const int frame = Time::frameCount();
  if (!force && m.built && m.builtFrame == frame) return &m.data;
  m.builtFrame = frame;
  const auto started = std::chrono::steady_clock::now();

  auto& fonts = ui_detail::UiFonts::get();
  ImFontAtlas& atlas = fonts.atlas();
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // These lists are filled without ImGui::NewFrame, so the shared state they read is set by hand
  // here.
  m.shared.TexUvWhitePixel = atlas.TexUvWhitePixel;
  m.shared.TexUvLines = atlas.TexUvLines;
  m.shared.Font = fonts.font(20.0f, false);
  m.shared.FontSize = 20.0f;
  m.shared.CurveTessellationTol = 1.25f;
  m.shared.SetCircleTessellationMaxError(0.30f);
  m.shared.InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedLinesUseTex |
                          ImDrawListFlags_AntiAliasedFill;
  m.shared.ClipRectFullscreen = ImVec4(0, 0, w, h);

  Canvas::forceUpdateCanvases();

  ui_detail::DrawTarget target;
  target.shared = &m.shared;
  target.pool = &m.pool;
  target.width = w;
  target.height = h;
  target.fontTexture = fonts.texture();
  target.clips = std::move(m.clips);

  UiFrameStats stats;
  ui_detail::activeRootCanvases(m.canvases);
  for (Canvas* canvas : m.canvases) {
    ++stats.canvases;
    // Each canvas starts a list of its own so sorting stays with the lists.
    target.clips.clear();
    target.next();
    UiPainter painter(target, canvas->scaleFactor());
    ui_detail::WalkVisitor v;
    v.graphic = [&](Graphic& g, const std::optional<Rect>&) {
      ++stats.graphics;
      g.paint(painter);
    };
    v.enterMask = [&](const RectMask&, const Rect& clip) {
      // y is flipped to the draw list's downward axis, so yMax gives the top edge: with h 1080, a
      // clip from y 100 to 300 becomes 780 to 980.
      target.clips.push_back(ImVec4(clip.xMin(), h - clip.yMax(), clip.xMax(), h - clip.yMin()));
      target.current()->PushClipRect(ImVec2(target.clips.back().x, target.clips.back().y),
                                     ImVec2(target.clips.back().z, target.clips.back().w), true);
    };
    v.leaveMask = [&](const RectMask&) {
      target.clips.pop_back();
      // Painting may have moved on to another list since the mask was entered; next() replayed the
      // clips there, so this pop still has its push.
      target.current()->PopClipRect();
    };
    ui_detail::walkCanvas(*canvas, v);
  }

  m.clips = std::move(target.clips);
  m.lists.clear();
  for (int i = 0; i < target.used; ++i) {
    ImDrawList* list = m.pool[static_cast<std::size_t>(i)].get();
    // Drops trailing commands without indices, so a canvas that drew nothing leaves no commands
    // and is skipped below.
    list->_PopUnusedDrawCmd();
    if (list->CmdBuffer.Size == 0 || list->VtxBuffer.Size == 0) continue;
    m.lists.push_back(list);
    stats.vertices += list->VtxBuffer.Size;
    stats.indices += list->IdxBuffer.Size;
  }
  stats.drawLists = static_cast<int>(m.lists.size());
  stats.buildUs =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
  m.stats = stats;

  ImDrawData& d = m.data;
  d.Valid = true;
  d.CmdLists = m.lists.empty() ? nullptr : m.lists.data();
  d.CmdListsCount = static_cast<int>(m.lists.size());
  d.TotalVtxCount = stats.vertices;
  d.TotalIdxCount = stats.indices;
  d.DisplayPos = ImVec2(0, 0);
  d.DisplaySize = ImVec2(w, h);
  d.FramebufferScale = ImVec2(1, 1);
  m.built = true;
  return &d;
}

void UiModule::render() {
  Impl& m = *impl_;
  // Tried again on each call until the engine has a renderer. The callback captures this, so
  // shutdown() must take it back.
  if (!m.wiredTo)
    if (Engine* e = Engine::current())
      if (RenderModule* r = e->module<RenderModule>()) {
        r->setOverlay([this] { renderImGuiDrawData(buildDrawData()); });
        m.wiredTo = r;
      }
  buildDrawData();
}

void UiModule::shutdown() {
  Impl& m = *impl_;
  if (m.wiredTo) {
    // The stored pointer is only compared until the engine shows it still holds that module,
    // because the renderer may be gone by now.
    if (Engine* e = Engine::current(); e && e->module<RenderModule>() == m.wiredTo)
      m.wiredTo->setOverlay({});
    m.wiredTo = nullptr;
  }
}

void UiModule::report(nlohmann::json& out) {
  const UiFrameStats& s = impl_->stats;
  out["ui"] = {{"canvases", s.canvases},
               {"graphics", s.graphics},
               {"drawLists", s.drawLists},
               {"vertices", s.vertices}};
}

UiModule* installUi(Engine& engine) {
  if (UiModule* m = engine.module<UiModule>()) return m;
  return engine.addModule(std::make_unique<UiModule>());
}

}  // namespace engine
