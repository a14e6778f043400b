// The OpenGL backend: forward passes into an offscreen target (multisampled
// when the quality level asks), post passes, then a copy to the window.

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Texture2D.h"
#include "engine/render/detail/Backend.h"
#include "engine/render/detail/GlApi.h"
#include "engine/render/detail/Shaders.h"
#include "engine/render/detail/Window.h"

namespace engine::render_detail {

using namespace gl;

namespace {

// Attribute slots shared by the shader programs and the vertex arrays. Program::build ties the
// shader's names to these numbers, so one mesh vertex array serves both the lit and the depth
// program. The overlay has its own numbering, 0 to 2, with its own vertex array.
enum Attrib : GLuint { kPos = 0, kNormal = 1, kColor = 2, kUV = 3, kUV2 = 4, kTangent = 5 };
// 3 + 3 + 4 + 2 + 2 + 4 = 18 floats, or 72 bytes a vertex. The attribute offsets and the order of
// the values written in mesh() both depend on this layout, so change the three together.
constexpr int kMeshFloats = 18;   // pos 3, normal 3, colour 4, uv 2, uv2 2, tangent 4
// 9 floats make 36 bytes a vertex, with the colour starting at float 3 and the uv at float 7.
// pushQuad writes in this order and init describes it to OpenGL.
constexpr int kSpriteFloats = 9;  // pos 3, colour 4, uv 2

// Returns 0 after logging the driver's message when the shader does not compile. The source goes
// in as two strings with shaderHeader first, because the version directive has to come before any
// other code; the bodies must not carry one of their own.
GLuint compile(GLenum type, const char* body, const char* label) {
  GLuint s = glCreateShader(type);
  const char* parts[2] = {shaderHeader(), body};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[2048] = {};
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    log::error(std::string("Shader ") + label + " does not compile: " + buf);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// A linked shader program with a cache of its uniform locations. The set functions write to
// whichever program is in use, not to this one by itself, so call use() before them.
struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;

  // Compiles both stages, links them and logs what went wrong on failure. Both stages are compiled
  // before either result is tested, so errors in both show up in one run.
  bool build(const char* vs, const char* fs, const char* label,
             std::initializer_list<std::pair<GLuint, const char*>> attribs) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, label);
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, label);
    if (!v || !f) return false;
    id = glCreateProgram();
    glAttachShader(id, v);
    glAttachShader(id, f);
    // Attribute slots take effect at link time, so they have to be bound before glLinkProgram.
    for (auto& [slot, name] : attribs) glBindAttribLocation(id, slot, name);
    glLinkProgram(id);
    // The shaders are still attached here, so OpenGL just marks them; they are freed together with
    // the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char buf[2048] = {};
      glGetProgramInfoLog(id, sizeof buf, nullptr, buf);
      log::error(std::string("Shader ") + label + " does not link: " + buf);
      return false;
    }
    return true;
  }
  // Asks the driver once per name and remembers the answer, including -1 for a uniform the linked
  // program does not have. OpenGL ignores writes to location -1, so setting a uniform that the
  // shader compiler removed does no harm.
  GLint loc(const char* name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    GLint l = glGetUniformLocation(id, name);
    locations.emplace(name, l);
    return l;
  }
  void use() const { glUseProgram(id); }
  void set(const char* n, int v) { glUniform1i(loc(n), v); }
  void set(const char* n, float v) { glUniform1f(loc(n), v); }
  void set(const char* n, const Vector2& v) { glUniform2f(loc(n), v.x, v.y); }
  void set(const char* n, const Vector3& v) { glUniform3f(loc(n), v.x, v.y, v.z); }
  void set(const char* n, const Color& c) { glUniform4f(loc(n), c.r, c.g, c.b, c.a); }
  // For vec3 uniforms. The Color overload of set sends four components, and OpenGL rejects a write
  // whose size differs from the uniform's type, leaving the old value in place.
  void setRgb(const char* n, const Color& c) { glUniform3f(loc(n), c.r, c.g, c.b); }
  // GL_FALSE means no transpose: the sixteen floats are read as one column after another.
  void set(const char* n, const Matrix4x4& m) { glUniformMatrix4fv(loc(n), 1, GL_FALSE, m.m.data()); }
  void release() {
    if (id) glDeleteProgram(id);
    id = 0;
  }
};

// The GPU copy of one mesh. owner watches the mesh without keeping it alive, so collect() can tell
// when to free the copy, and version tells mesh() when the vertex data has changed.
struct MeshGpu {
  std::weak_ptr<const Mesh> owner;
  std::uint64_t version = 0;
  GLuint vao = 0, vbo = 0, ebo = 0;
  std::vector<std::pair<int, int>> ranges;  // first index, count per sub-mesh
};

// The GPU copy of one texture, with the sampling state last sent for it. baseLevel and aniso start
// at -1, a value texture() does not compute, so the first bind that looks at them sends the real
// ones.
struct TextureGpu {
  std::weak_ptr<const Texture2D> owner;
  bool transient = false;  // not shared-owned: dropped after the frame
  std::uint64_t version = 0;
  GLuint id = 0;
  int levels = 1;
  int baseLevel = -1;
  float aniso = -1;
};

// A framebuffer with its attachments, which are either textures that later passes can read or
// multisampled renderbuffers that must be resolved first. release() also resets the size to 0, so
// the next size check sees a mismatch and builds the target again.
struct Target {
  GLuint fbo = 0;
  GLuint colorTex = 0, depthTex = 0;  // single-sampled
  GLuint colorRb = 0, depthRb = 0;    // multisampled
  int w = 0, h = 0, samples = 0;
  void release() {
    if (colorTex) glDeleteTextures(1, &colorTex);
    if (depthTex) glDeleteTextures(1, &depthTex);
    if (colorRb) glDeleteRenderbuffers(1, &colorRb);
    if (depthRb) glDeleteRenderbuffers(1, &depthRb);
    if (fbo) glDeleteFramebuffers(1, &fbo);
    *this = {};
  }
};

// Allocates storage without contents and leaves the new texture bound on the active unit;
// ensureShadowMap relies on that to set more parameters. There is one level only, so filter must
// be a plain one: a mipmap filter would make the texture incomplete.
GLuint makeTexture(GLenum internal, int w, int h, GLenum format, GLenum type, GLint filter) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), w, h, 0, format, type, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

// Checks the framebuffer bound at the moment, so call it after the attachments are made and before
// another one is bound.
bool complete(const char* what) {
  GLenum s = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (s == GL_FRAMEBUFFER_COMPLETE) return true;
  log::error(std::string("Render target ") + what + " is incomplete (" + std::to_string(s) + ")");
  return false;
}

// The inverse transpose keeps normals at right angles to a surface that is scaled unevenly. With a
// scale of (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0), which still fits the stretched
// slope, where the plain matrix would give (2, 1, 0). The result is not of unit length.
Matrix4x4 normalMatrix(const Matrix4x4& model) { return model.inverse().transpose(); }

}  // namespace

// Draws frames with OpenGL. A frame goes from the shadow map and the camera passes into an
// offscreen scene target, through the post passes, and on to the window, where drawOverlay can add
// the UI before present() swaps. Meshes and textures are uploaded the first time they are drawn
// and kept by id. init() must succeed before the first frame, and the OpenGL context has to be
// current for the whole life of the object, shutdown() included.
class GlBackend final : public RenderModule::Backend {
 public:
  explicit GlBackend(Window& w) : window_(w) {}

  // Builds the programs, the sprite and overlay vertex layouts and the two built-in textures. The
  // chain stops at the first program that fails, which leaves the later ones with id 0; shutdown()
  // copes with that, as release() skips them.
  bool init(std::string& error) {
    bool ok = lit_.build(shaders::kLitVertex, shaders::kLitFragment, "lit",
                         {{kPos, "aPos"}, {kNormal, "aNormal"}, {kColor, "aColor"}, {kUV, "aUV"}}) &&
              depth_.build(shaders::kDepthVertex, shaders::kDepthFragment, "depth", {{kPos, "aPos"}}) &&
              sky_.build(shaders::kFullscreenVertex, shaders::kSkyFragment, "sky", {}) &&
              copy_.build(shaders::kFullscreenVertex, shaders::kCopyFragment, "copy", {}) &&
              dof_.build(shaders::kFullscreenVertex, shaders::kDepthOfFieldFragment, "depth of field", {}) &&
              blur_.build(shaders::kFullscreenVertex, shaders::kMotionBlurFragment, "motion blur", {}) &&
              sprite_.build(shaders::kSpriteVertex, shaders::kSpriteFragment, "sprite",
                            {{kPos, "aPos"}, {kColor, "aColor"}, {kUV, "aUV"}}) &&
              overlay_.build(shaders::kOverlayVertex, shaders::kOverlayFragment, "overlay",
                             {{0, "aPos"}, {1, "aUV"}, {2, "aColor"}});
    if (!ok) {
      error = "the renderer's shaders do not build on this driver";
      return false;
    }
    // The full-screen passes draw three vertices with no buffers, yet a core context still
    // requires a vertex array to be bound. This one stays empty for that purpose.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glGenBuffers(1, &spriteEbo_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    // The index buffer binding is stored in the bound vertex array, so it has to be made after
    // glBindVertexArray. The vertex buffer is recorded by each glVertexAttribPointer call instead.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteEbo_);
    const GLsizei stride = kSpriteFloats * sizeof(float);
    glEnableVertexAttribArray(kPos);
    glVertexAttribPointer(kPos, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(kUV);
    glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(7 * sizeof(float)));
    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVbo_);
    glGenBuffers(1, &overlayEbo_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayEbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the four colour bytes from 0..255 to 0..1, so 128 reaches the shader as about
    // 0.5.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    white_ = Texture2D::create(1, 1, false);
    // A round glow whose alpha falls off from the centre. The half added to x and y samples pixel
    // centres, so 0..63 maps to about -0.98..0.98. Halfway out, d = 0.5 gives an alpha of 0.25; in
    // the corners d is capped at 1 and the alpha is 0, so no square edge shows.
    glow_ = Texture2D::procedural(64, 64, [](int x, int y) {
      float dx = (static_cast<float>(x) + 0.5f) / 32.0f - 1.0f;
      float dy = (static_cast<float>(y) + 0.5f) / 32.0f - 1.0f;
      float d = std::min(std::sqrt(dx * dx + dy * dy), 1.0f);
      float a = (1.0f - d) * (1.0f - d);
      return Color(1, 1, 1, a);
    });
    anisotropyExt_ = hasExtension("GL_EXT_texture_filter_anisotropic") ||
                     hasExtension("GL_ARB_texture_filter_anisotropic");
    // Without the extension the limit stays at 1 and the query, which such a context may reject,
    // is not made.
    if (anisotropyExt_) glGetFloatv(kMaxTextureMaxAnisotropy, &maxAniso_);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    glFrontFace(GL_CW);  // clockwise triangles face the viewer
    return true;
  }

  bool gpu() const override { return true; }
  std::string name() const override { return "opengl"; }

  // Draws the cameras in list order into one shared scene target, so a later one can build on the
  // picture of an earlier one. frame_ is set for the length of this call because drawItem reads
  // the lights from it and texture() the quality settings.
  void drawFrame(const Frame& frame) override {
    frame_ = &frame;
    // Asking for 8 samples on a driver that allows 4 gives 4. Below 2 there is nothing to resolve,
    // so the count becomes 0 and the cameras draw straight into resolved_.
    int samples = std::min(frame.samples, static_cast<int>(maxSamples_));
    if (samples < 2) samples = 0;
    ensureTargets(frame.width, frame.height, samples);
    const GLuint sceneFbo = samples ? msaa_.fbo : resolved_.fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glViewport(0, 0, frame.width, frame.height);
    // glClear obeys the write masks, so they are opened before it; a closed depth mask would leave
    // old depth in the target.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const CameraFrame& cam : frame.cameras) {
      if (cam.shadow.on) {
        drawShadow(cam.shadow);
        // drawShadow leaves its own framebuffer and viewport in place, so both are set back before
        // the camera draws.
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glViewport(0, 0, frame.width, frame.height);
      }
      drawCamera(cam);
    }
    // Resolves the samples into textures the post passes can read. Depth goes along because depth
    // of field and motion blur sample it. A depth copy demands GL_NEAREST, and a multisampled copy
    // demands rectangles of equal size and matching formats.
    if (samples) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_.fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.fbo);
      glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, frame.width, frame.height,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
      glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, frame.width, frame.height,
                        GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    const Target* result = postPasses(frame);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, result->fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, frame.width, frame.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Leaves the window's framebuffer bound for both reading and drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    dropTransients();
    collect();
    frame_ = nullptr;
  }

  // Draws ImGui's lists straight onto the window's framebuffer, so it has to come after drawFrame,
  // whose final copy would cover it. Missing data, no lists or a display without area returns 0
  // before any state is touched.
  int drawOverlay(const ImDrawData* data) override {
    if (!data || data->CmdListsCount <= 0) return 0;
    const float fbW = data->DisplaySize.x * data->FramebufferScale.x;
    const float fbH = data->DisplaySize.y * data->FramebufferScale.y;
    if (fbW <= 0 || fbH <= 0) return 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(fbW), static_cast<GLsizei>(fbH));
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    overlay_.use();
    // ImGui's y runs down the screen, so the bottom edge is the larger value: a 600 high display
    // at position 0 has t = 0 and b = 600.
    const float l = data->DisplayPos.x, r = data->DisplayPos.x + data->DisplaySize.x;
    const float t = data->DisplayPos.y, b = data->DisplayPos.y + data->DisplaySize.y;
    Matrix4x4 proj = Matrix4x4::orthographic(l, r, b, t, -1.0f, 1.0f);
    overlay_.set("uProj", proj);
    overlay_.set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayEbo_);
    int draws = 0;
    const ImVec2 clipOff = data->DisplayPos;
    const ImVec2 clipScale = data->FramebufferScale;
    for (int n = 0; n < data->CmdListsCount; ++n) {
      const ImDrawList* list = data->CmdLists[n];
      // The two buffers are refilled for each list, and the draws below use them before the next
      // list replaces their contents. IdxOffset counts from the start of this list's own indices.
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * sizeof(ImDrawVert),
                   list->VtxBuffer.Data, GL_STREAM_DRAW);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size) * sizeof(ImDrawIdx),
                   list->IdxBuffer.Data, GL_STREAM_DRAW);
      for (int c = 0; c < list->CmdBuffer.Size; ++c) {
        const ImDrawCmd& cmd = list->CmdBuffer[c];
        // ImDrawCallback_ResetRenderState is a marker value and not a real function, so it must
        // not be called.
        if (cmd.UserCallback) {
          if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
          continue;
        }
        float x0 = (cmd.ClipRect.x - clipOff.x) * clipScale.x;
        float y0 = (cmd.ClipRect.y - clipOff.y) * clipScale.y;
        float x1 = (cmd.ClipRect.z - clipOff.x) * clipScale.x;
        float y1 = (cmd.ClipRect.w - clipOff.y) * clipScale.y;
        // A rectangle without area would draw nothing, and glScissor rejects a negative width or
        // height.
        if (x1 <= x0 || y1 <= y0) continue;
        // The scissor box is measured from the bottom left, so y is flipped. With a scale of 2, a
        // clip offset of 0 and fbH 600, the clip rectangle (10, 20)-(110, 70) becomes (20,
        // 40)-(220, 140) in pixels, and the call gets x 20, y 460, width 200, height 100.
        glScissor(static_cast<GLint>(x0), static_cast<GLint>(fbH - y1), static_cast<GLsizei>(x1 - x0),
                  static_cast<GLsizei>(y1 - y0));
        // ImGui's texture id carries a Texture2D pointer in this renderer, so whatever sets it
        // must store exactly that; null means plain white.
        auto* tex = static_cast<Texture2D*>(cmd.GetTexID());
        glBindTexture(GL_TEXTURE_2D, texture(tex ? tex : white_.get()));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                       sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)));
        ++draws;
      }
    }
    // The scissor test also limits glClear and framebuffer copies, so leaving it on would clip the
    // next frame.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    dropTransients();
    return draws;
  }

  // Copies the window's back buffer into out, top row first. Call it after drawing and before
  // present(), since the back buffer's contents are undefined after a swap. Returns false without
  // touching out when the window has no area.
  bool readBack(PixelImage& out) override {
    Vector2Int size = window_.drawableSize();
    if (size.x <= 0 || size.y <= 0) return false;
    out.width = size.x;
    out.height = size.y;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    out.rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y)  // GL's first row is the bottom one
      std::memcpy(&out.rgba[static_cast<std::size_t>(y) * row],
                  &raw[static_cast<std::size_t>(size.y - 1 - y) * row], row);
    // Starting at 3 and stepping by 4 visits the alpha bytes. They are made opaque so that the
    // alpha the passes left behind does not end up in the picture.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return glGetError() == GL_NO_ERROR;
  }

  void present() override { window_.swap(); }

  // Frees the OpenGL objects, also after an init() that failed halfway: names that were not
  // created are 0, and OpenGL's delete calls ignore 0. The context and the function table must
  // still be there.
  void shutdown() override {
    for (auto& [id, m] : meshes_) releaseMesh(m);
    meshes_.clear();
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    textures_.clear();
    for (Program* p : {&lit_, &depth_, &sky_, &copy_, &dof_, &blur_, &sprite_, &overlay_}) p->release();
    for (Target* t : {&msaa_, &resolved_, &postA_, &postB_, &shadow_}) t->release();
    GLuint vaos[] = {emptyVao_, spriteVao_, overlayVao_};
    glDeleteVertexArrays(3, vaos);
    GLuint bufs[] = {spriteVbo_, spriteEbo_, overlayVbo_, overlayEbo_};
    glDeleteBuffers(4, bufs);
    emptyVao_ = spriteVao_ = overlayVao_ = 0;
  }

 private:
  // Targets ------------------------------------------------------------------

  void ensureTargets(int w, int h, int samples) {
    // The single-sampled targets depend on the size alone, while the multisampled one is checked
    // by itself below, since the quality level can change the sample count at an unchanged size. A
    // count of 0 just releases it, after which its samples field is 0 and later calls leave it
    // alone.
    if (resolved_.w != w || resolved_.h != h) {
      for (Target* t : {&resolved_, &postA_, &postB_}) t->release();
      makeTextureTarget(resolved_, w, h, true, "scene");
      makeTextureTarget(postA_, w, h, false, "post");
      makeTextureTarget(postB_, w, h, false, "post");
    }
    if (samples != msaa_.samples || (samples && (msaa_.w != w || msaa_.h != h))) {
      msaa_.release();
      if (samples) {
        msaa_.w = w;
        msaa_.h = h;
        msaa_.samples = samples;
        glGenFramebuffers(1, &msaa_.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, msaa_.fbo);
        glGenRenderbuffers(1, &msaa_.colorRb);
        glBindRenderbuffer(GL_RENDERBUFFER, msaa_.colorRb);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaa_.colorRb);
        glGenRenderbuffers(1, &msaa_.depthRb);
        glBindRenderbuffer(GL_RENDERBUFFER, msaa_.depthRb);
        // The same 24-bit depth format as in resolved_, which the depth copy in drawFrame needs.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaa_.depthRb);
        complete("multisampled scene");
      }
    }
  }

  // Colour is filtered linearly, so the post shaders can sample between pixels, while depth uses
  // the nearest texel so that values across an edge are not mixed. The post targets go without
  // depth because their passes draw with the depth test off.
  void makeTextureTarget(Target& t, int w, int h, bool withDepth, const char* what) {
    t.w = w;
    t.h = h;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    t.colorTex = makeTexture(GL_RGBA8, w, h, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colorTex, 0);
    if (withDepth) {
      t.depthTex = makeTexture(GL_DEPTH_COMPONENT24, w, h, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_NEAREST);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depthTex, 0);
    }
    complete(what);
  }

  // Keeps one square shadow map and rebuilds it when another size is asked for. The previous
  // framebuffer is bound again at the end, because setCameraUniforms calls this in the middle of
  // drawing the scene. The new texture stays bound on the active unit.
  void ensureShadowMap(int size) {
    if (shadow_.w == size) return;
    GLint bound = 0;  // callers may be drawing into another target
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    shadow_.release();
    shadow_.w = shadow_.h = size;
    glGenFramebuffers(1, &shadow_.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo);
    shadow_.depthTex = makeTexture(GL_DEPTH_COMPONENT24, size, size, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_LINEAR);
    // With comparison on, a shadow sampler returns the outcome of a test and not the stored depth:
    // 1 where the reference is less than or equal to it, otherwise 0. Linear filtering then lets
    // the driver blend neighbouring outcomes.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_.depthTex, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so colour drawing and reading are switched off; desktop
    // OpenGL 3.3 may otherwise call the framebuffer incomplete. The setting belongs to this
    // framebuffer and does not affect others.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    complete("shadow map");
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
  }

  // Resources ----------------------------------------------------------------

  void releaseMesh(MeshGpu& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
    m.vao = m.vbo = m.ebo = 0;
  }

  // Returns the GPU copy of a mesh, uploading it when it is new or its version has moved on. The
  // pointer leads into meshes_ and survives later insertions, but not collect(). A mesh that no
  // shared_ptr owns has an expired owner from the start, so its copy lasts until the end of the
  // frame.
  MeshGpu* mesh(const Mesh& mesh) {
    MeshGpu& g = meshes_[mesh.id()];
    // The vao test matters for a new entry, whose version of 0 could happen to equal the mesh's
    // own.
    if (g.version == mesh.version() && g.vao) return &g;
    if (!g.vao) {
      g.owner = mesh.weak_from_this();
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ebo);
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
      const GLsizei stride = kMeshFloats * sizeof(float);
      auto attrib = [&](GLuint slot, int n, int offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, n, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(static_cast<std::uintptr_t>(offset) * sizeof(float)));
      };
      // Offsets are in floats and follow the sums of the sizes before them: 0, 3, 6, 10, 12, 14,
      // ending at 18.
      attrib(kPos, 3, 0);
      attrib(kNormal, 3, 3);
      attrib(kColor, 4, 6);
      attrib(kUV, 2, 10);
      attrib(kUV2, 2, 12);
      attrib(kTangent, 4, 14);
    } else {
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    g.version = mesh.version();
    const std::size_t n = static_cast<std::size_t>(mesh.vertexCount());
    std::vector<float> data(n * kMeshFloats);
    const auto& v = mesh.vertices();
    const auto& nn = mesh.normals();
    const auto& c = mesh.colors();
    const auto& uv = mesh.uv();
    const auto& uv2 = mesh.uv2();
    const auto& t = mesh.tangents();
    // Positions must exist for the full vertex count, but the other lists may be short or empty.
    // What is missing gets a default: an upward normal, white, uv 0 and a tangent along x.
    for (std::size_t i = 0; i < n; ++i) {
      float* d = &data[i * kMeshFloats];
      Vector3 normal = i < nn.size() ? nn[i] : Vector3::up();
      Color col = i < c.size() ? c[i] : Color::white();
      Vector2 a = i < uv.size() ? uv[i] : Vector2{};
      Vector2 b = i < uv2.size() ? uv2[i] : Vector2{};
      Vector4 tan = i < t.size() ? t[i] : Vector4(1, 0, 0, 1);
      const float vals[kMeshFloats] = {v[i].x, v[i].y, v[i].z, normal.x, normal.y, normal.z, col.r, col.g, col.b,
                                       col.a,  a.x,    a.y,    b.x,      b.y,      tan.x,    tan.y, tan.z, tan.w};
      std::copy(std::begin(vals), std::end(vals), d);
    }
    const GLenum usage = mesh.dynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), usage);
    std::vector<std::uint32_t> idx;
    g.ranges.clear();
    // Sub-meshes are joined into one index buffer and found again by range. Two with 36 and 12
    // indices give {0, 36} and {36, 12}, so the second is drawn from byte 36 * 4 = 144.
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
      const auto& tris = mesh.triangles(s);
      g.ranges.emplace_back(static_cast<int>(idx.size()), static_cast<int>(tris.size()));
      for (int i : tris) idx.push_back(static_cast<std::uint32_t>(i));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)),
                 idx.data(), usage);
    return &g;
  }

  // Binds the texture on the active unit and returns its name, uploading it first when it is new
  // or changed. tex must not be null; callers pass white_ or glow_ when a material has no texture.
  GLuint texture(const Texture2D* tex) {
    TextureGpu& g = textures_[tex->id()];
    const bool fresh = g.id == 0;
    if (fresh) {
      g.owner = tex->weak_from_this();
      // The owner is already expired when no shared_ptr holds the texture. Its lifetime cannot be
      // watched then, so the GPU copy is dropped as soon as the frame or overlay is done.
      g.transient = g.owner.expired();
      glGenTextures(1, &g.id);
    }
    glBindTexture(GL_TEXTURE_2D, g.id);
    if (fresh || g.version != tex->version()) {
      g.version = tex->version();
      const int w = tex->width(), h = tex->height();
      std::vector<std::uint8_t> flipped(tex->rgba().size());
      const std::size_t row = static_cast<std::size_t>(w) * 4;
      for (int y = 0; y < h; ++y)  // bottom row first: v runs up the image
        std::memcpy(&flipped[static_cast<std::size_t>(y) * row],
                    &tex->rgba()[static_cast<std::size_t>(h - 1 - y) * row], row);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
      g.levels = 1;
      if (tex->mipmaps()) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // Counts the mip levels down to 1x1. A 256x64 texture has 1 + log2(256) = 9, and a 300
        // wide one also has 9, as 8.2 rounds down to 8.
        g.levels = 1 + static_cast<int>(std::floor(std::log2(static_cast<float>(std::max(w, h)))));
      }
      GLint mag = tex->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
      GLint min = mag;
      // Mipmap filters are used only when the levels exist; otherwise the texture would be
      // incomplete and sample as black. Bilinear picks the nearest level, while the remaining mode
      // blends two levels.
      if (tex->mipmaps()) {
        min = tex->filterMode == FilterMode::Point      ? GL_NEAREST_MIPMAP_NEAREST
              : tex->filterMode == FilterMode::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                        : GL_LINEAR_MIPMAP_LINEAR;
      }
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
      GLint wrap = tex->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
      // Makes the checks below send the base level and anisotropy again after an upload.
      g.baseLevel = -1;
      g.aniso = -1;
    }
    if (tex->mipmaps() && frame_) {
      // The quality level's mip limit and anisotropy follow at every bind.
      int base = std::min(frame_->textureLimit, g.levels - 1);
      // A limit of 1 skips the full-size level. The cap at levels - 1 keeps a small texture
      // usable: with 3 levels and a limit of 5, the base is 2. Comparing first avoids setting a
      // parameter that has not changed.
      if (base != g.baseLevel) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, base);
        g.baseLevel = base;
      }
      if (anisotropyExt_) {
        // A frame value of 1 turns anisotropy off; otherwise the texture's own level counts, and
        // forcing raises either to at least 9. The driver's limit comes last: a level of 2 gives
        // 2, forced it gives 9, and forced on a driver that stops at 8 it gives 8.
        float a = frame_->anisotropy == 1 ? 1.0f : static_cast<float>(std::max(tex->anisoLevel, 1));
        if (frame_->forceAnisotropy) a = std::max(a, 9.0f);
        a = std::clamp(a, 1.0f, maxAniso_);
        if (a != g.aniso) {
          glTexParameterf(GL_TEXTURE_2D, kTextureMaxAnisotropy, a);
          g.aniso = a;
        }
      }
    }
    return g.id;
  }

  // Runs after the last draw that can use these textures. erase returns the next entry, so the
  // loop advances by itself only when it keeps one.
  void dropTransients() {
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (it->second.transient) {
        glDeleteTextures(1, &it->second.id);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Frees the GPU copies of meshes and textures nobody holds any more.
  void collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
      if (it->second.owner.expired()) {
        releaseMesh(it->second);
        it = meshes_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (it->second.owner.expired()) {
        glDeleteTextures(1, &it->second.id);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Passes -------------------------------------------------------------------

  void drawShadow(const ShadowPass& pass) {
    // Renders the casters' depth as seen from the light. On return the shadow framebuffer and its
    // viewport are still in place, and the caller has to restore its own.
    ensureShadowMap(pass.resolution);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo);
    glViewport(0, 0, pass.resolution, pass.resolution);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Culling is off so that thin or open meshes cast a shadow whichever way they face.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, and more on steep slopes. Without it a
    // lit surface would fail the comparison against its own rounded depth and show stripes.
    glPolygonOffset(2.0f, 4.0f);
    depth_.use();
    for (const DrawItem& it : pass.casters) {
      MeshGpu* g = mesh(*it.mesh);
      auto [first, count] = range(*g, it.subMesh);
      if (count <= 0) continue;
      depth_.set("uMVP", pass.lightViewProj * it.model);
      glBindVertexArray(g->vao);
      glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
  }

  // An index outside the list is pulled to the nearest sub-mesh: with two ranges, 5 gives the
  // second and -1 the first. A mesh without ranges yields a count of 0, which the callers skip.
  static std::pair<int, int> range(const MeshGpu& g, int subMesh) {
    if (g.ranges.empty()) return {0, 0};
    return g.ranges[static_cast<std::size_t>(std::clamp(subMesh, 0, static_cast<int>(g.ranges.size()) - 1))];
  }

  // Draws one camera into the framebuffer already bound: sky first, then opaque items, then
  // whatever blends over them. A camera that does not clear colour keeps the picture drawn before
  // it, and one that clears only depth draws on top of that picture.
  void drawCamera(const CameraFrame& cam) {
    GLbitfield clear = 0;
    if (cam.clearColor) {
      glClearColor(cam.background.r, cam.background.g, cam.background.b, 1.0f);
      clear |= GL_COLOR_BUFFER_BIT;
    }
    if (cam.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
    glDepthMask(GL_TRUE);
    if (clear) glClear(clear);
    if (cam.drawSky) drawSky(cam);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The program has to be in use before setCameraUniforms, and it stays in use until the
    // particles switch to the sprite program, so lit items must come before them.
    lit_.use();
    setCameraUniforms(cam);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const DrawItem& it : cam.opaque) drawItem(cam, it);
    glEnable(GL_BLEND);
    // Blended surfaces are still hidden by opaque ones through the depth test, but they write no
    // depth, so they cannot cut out what is blended after them. Particles and flares rely on the
    // same state.
    glDepthMask(GL_FALSE);
    for (const DrawItem& it : cam.transparent) {
      setBlend(it.material->blend);
      drawItem(cam, it);
    }
    drawParticles(cam);
    drawFlares(cam);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
  }

  // Expects blending to be on already. With alpha 0.25 and colour 1 over 0.5, additive gives 0.25
  // + 0.5 = 0.75, and the other modes give 0.25 + 0.375 = 0.625. The ZERO and ONE factors keep the
  // target's alpha as it was.
  static void setBlend(BlendMode b) {
    if (b == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  }

  // Fills the whole view before the geometry. It neither tests nor writes depth, so everything
  // drawn later covers it. The depth test stays off on return, and drawCamera turns it on again.
  void drawSky(const CameraFrame& cam) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    sky_.use();
    sky_.set("uInvViewProj", cam.viewProj.inverse());
    sky_.setRgb("uSkyColor", cam.sky.sky);
    sky_.setRgb("uHorizonColor", cam.sky.horizon);
    sky_.setRgb("uGroundColor", cam.sky.ground);
    sky_.set("uSunSize", cam.sky.sunSize);
    sky_.set("uSunTravel", cam.hasSun ? cam.sunTravel : Vector3::zero());
    sky_.setRgb("uSunColor", cam.sunColor);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
  }

  void setCameraUniforms(const CameraFrame& cam) {
    lit_.set("uViewProj", cam.viewProj);
    lit_.setRgb("uAmbient", cam.ambient);
    // The lit shader receives the direction toward the sun, the reverse of the travel direction
    // given to the sky. Without a sun, both the direction and the colour are zero.
    lit_.set("uSunDir", cam.hasSun ? -cam.sunTravel : Vector3::zero());
    lit_.setRgb("uSunColor", cam.hasSun ? cam.sunColor : Color::black());
    lit_.set("uFogMode", cam.fogMode);
    lit_.setRgb("uFogColor", cam.fogColor);
    lit_.set("uFogParams", Vector3(cam.fogDensity, cam.fogStart, cam.fogEnd));
    lit_.set("uCameraPos", cam.position);
    lit_.set("uShadowMatrix", cam.shadow.lightViewProj);
    lit_.set("uShadowSoft", cam.shadow.soft ? 1.0f : 0.0f);
    // The size of one shadow map texel in texture coordinates, for example 1/1024. The lower bound
    // of 1 avoids a division by zero.
    lit_.set("uShadowTexel", 1.0f / static_cast<float>(std::max(cam.shadow.resolution, 1)));
    lit_.set("uTex", 0);
    lit_.set("uShadowMap", 1);
    // Unit 1 is selected first because building a shadow map binds its texture on the active unit.
    // Unit 0 is selected again at the end, since texture() binds to whichever unit is active and
    // the lit shader reads its surface texture from 0.
    glActiveTexture(GL_TEXTURE1);
    // A sampler of the shadow kind needs a depth texture bound, even unused.
    ensureShadowMap(cam.shadow.on ? cam.shadow.resolution : std::max(shadow_.w, 16));
    glBindTexture(GL_TEXTURE_2D, shadow_.depthTex);
    glActiveTexture(GL_TEXTURE0);
  }

  // Draws one sub-mesh with the lit program, which must be in use with the camera's uniforms set.
  // Uniforms keep their values between draws, so the material values are sent again for each item
  // and nothing leaks over from the one before.
  void drawItem(const CameraFrame& cam, const DrawItem& it) {
    MeshGpu* g = mesh(*it.mesh);
    auto [first, count] = range(*g, it.subMesh);
    if (count <= 0) return;
    const Material& m = *it.material;
    Color color = m.color();
    if (!m.globalTint.empty()) color = color * Shader::getGlobalColor(m.globalTint);
    lit_.set("uModel", it.model);
    lit_.set("uNormalMat", normalMatrix(it.model));
    lit_.set("uColor", color);
    lit_.setRgb("uEmission", m.emissionColor());
    const Color sheen = m.getColor("_HighlightColor");
    glUniform4f(lit_.loc("uSpecular"), sheen.r, sheen.g, sheen.b, m.getFloat("_Glossiness"));
    lit_.setRgb("uRim", m.getColor("_RimColor"));
    Vector2 sc = m.mainTextureScale(), off = m.mainTextureOffset();
    glUniform4f(lit_.loc("uTexST"), sc.x, sc.y, off.x, off.y);
    lit_.set("uVertexColor", m.vertexColors ? 1.0f : 0.0f);
    lit_.set("uLit", m.shading == MaterialShading::Lit ? 1.0f : 0.0f);
    // A strength of 0 stands for no shadow, either because the camera has no shadow pass or
    // because the item does not receive any. The map bound on unit 1 may then hold old or empty
    // depth.
    lit_.set("uShadowStrength", cam.shadow.on && it.receiveShadows ? cam.shadow.strength : 0.0f);
    // Each light is packed into three vec4: position with range, colour with a spot flag, and
    // direction with the cosine of the half angle. The arrays start at zero and are sent in full,
    // while uLightCount tells how many entries count. lightCount must not exceed kMaxPixelLights,
    // or the loop would write past them.
    float pos[kMaxPixelLights * 4] = {}, col[kMaxPixelLights * 4] = {}, dir[kMaxPixelLights * 4] = {};
    for (int i = 0; i < it.lightCount; ++i) {
      const PixelLight& l = frame_->lights[it.lights[static_cast<std::size_t>(i)]];
      float* p = &pos[i * 4];
      p[0] = l.position.x; p[1] = l.position.y; p[2] = l.position.z; p[3] = l.range;
      float* c = &col[i * 4];
      c[0] = l.color.r; c[1] = l.color.g; c[2] = l.color.b; c[3] = l.spot ? 1.0f : 0.0f;
      float* d = &dir[i * 4];
      d[0] = l.direction.x; d[1] = l.direction.y; d[2] = l.direction.z; d[3] = l.cosHalfAngle;
    }
    lit_.set("uLightCount", static_cast<int>(it.lightCount));
    glUniform4fv(lit_.loc("uLightPos"), kMaxPixelLights, pos);
    glUniform4fv(lit_.loc("uLightColor"), kMaxPixelLights, col);
    glUniform4fv(lit_.loc("uLightDir"), kMaxPixelLights, dir);
    auto tex = m.mainTexture();
    glBindTexture(GL_TEXTURE_2D, texture(tex ? tex.get() : white_.get()));
    if (m.doubleSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
    }
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
  }

  // Needs the sprite vertex array bound, because the index buffer binding is recorded there. The
  // index pattern is the same for any batch, so the buffer is rewritten only when it grows, at
  // least doubling: from 10, a request for 11 gives 20 and one for 50 gives 50.
  void ensureQuadIndices(int quads) {
    if (quads <= quadCapacity_) return;
    quadCapacity_ = std::max(quads, quadCapacity_ * 2);
    std::vector<std::uint32_t> idx(static_cast<std::size_t>(quadCapacity_) * 6);
    for (int q = 0; q < quadCapacity_; ++q) {
      auto b = static_cast<std::uint32_t>(q * 4);
      // Two triangles share the diagonal from corner 0 to corner 2. Quad 1 starts at vertex 4 and
      // gives 4, 5, 6 and 4, 6, 7.
      const std::uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      std::copy(std::begin(quad), std::end(quad), &idx[static_cast<std::size_t>(q) * 6]);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteEbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
  }

  // Appends four vertices, 36 floats, in the corner order the index pattern expects: bottom left,
  // top left, top right, bottom right. half is half the side length, so the quad is 2 * half wide.
  static void pushQuad(std::vector<float>& v, const Vector3& c, const Vector3& right, const Vector3& up,
                       float half, const Color& col) {
    const Vector3 corners[4] = {c - right * half - up * half, c - right * half + up * half,
                                c + right * half + up * half, c + right * half - up * half};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
      const float vals[kSpriteFloats] = {corners[i].x, corners[i].y, corners[i].z, col.r, col.g, col.b, col.a,
                                         uvs[i].x,     uvs[i].y};
      v.insert(v.end(), std::begin(vals), std::end(vals));
    }
  }

  // Draws one batch of quads after beginSprites has set the program. verts must hold 36 floats for
  // each quad, and tex must not be null.
  void drawSprites(const std::vector<float>& verts, int quads, const Texture2D* tex, BlendMode blend) {
    if (quads <= 0) return;
    glBindVertexArray(spriteVao_);
    ensureQuadIndices(quads);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(),
                 GL_STREAM_DRAW);
    setBlend(blend == BlendMode::Opaque ? BlendMode::AlphaBlend : blend);
    glBindTexture(GL_TEXTURE_2D, texture(tex));
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
  }

  // Sprite state for camera-facing quads; right and up are the camera's axes.
  void beginSprites(const CameraFrame& cam, Vector3& right, Vector3& up) {
    glDisable(GL_CULL_FACE);
    sprite_.use();
    sprite_.set("uViewProj", cam.viewProj);
    sprite_.set("uTex", 0);
    // The rows of the view matrix's rotation part are the camera's axes in world space, so quads
    // built along them face the camera whatever its angle.
    right = {cam.view.at(0, 0), cam.view.at(0, 1), cam.view.at(0, 2)};
    up = {cam.view.at(1, 0), cam.view.at(1, 1), cam.view.at(1, 2)};
  }

  void drawParticles(const CameraFrame& cam) {
    if (cam.particles.empty()) return;
    Vector3 right, up;
    beginSprites(cam, right, up);
    const Vector3 fwd{cam.view.at(2, 0), cam.view.at(2, 1), cam.view.at(2, 2)};
    std::vector<float> verts;
    for (const ParticleItem& item : cam.particles) {
      const ParticleSystem& ps = *item.system;
      const Material* m = item.material;
      const Color tint = m ? m->color() : Color::white();
      const BlendMode blend = m ? m->blend : BlendMode::Additive;
      // Particles simulated in local space are moved to world space here, while the others already
      // hold world positions and take no scale from the transform.
      const bool local = ps.main().simulationSpace == ParticleSimulationSpace::Local;
      const Matrix4x4& toWorld = ps.transform().localToWorldMatrix();
      const Vector3 scale = local ? ps.transform().lossyScale() : Vector3::one();
      // A quad has a single size, so the largest axis decides. A scale of (1, -2, 0.5) gives 2,
      // and a particle of size 3 then gets a half size of 3 * 2 * 0.5 = 3.
      const float sizeScale = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
      struct P {
        Vector3 pos;
        float half;
        Color color;
        float depth;
      };
      std::vector<P> ps2;
      ps2.reserve(ps.particles().size());
      const auto& overLife = ps.colorOverLifetime();
      for (const auto& p : ps.particles()) {
        Vector3 w = local ? toWorld.multiplyPoint3x4(p.position) : p.position;
        Color c = p.color * tint;
        if (overLife.enabled) c = c * overLife.color.evaluate(p.age / p.lifetime);
        ps2.push_back({w, p.size * sizeScale * 0.5f, c, Vector3::dot(w - cam.position, fwd)});
      }
      // Alpha blending depends on order, so the particles with the larger depth are drawn first.
      // Sorting happens within one system; the systems themselves follow the order of the list.
      if (blend == BlendMode::AlphaBlend)
        std::sort(ps2.begin(), ps2.end(), [](const P& a, const P& b) { return a.depth > b.depth; });
      verts.clear();
      for (const P& p : ps2) pushQuad(verts, p.pos, right, up, p.half, p.color);
      auto tex = m ? m->mainTexture() : nullptr;
      drawSprites(verts, static_cast<int>(ps2.size()), tex ? tex.get() : glow_.get(), blend);
    }
  }

  void drawFlares(const CameraFrame& cam) {
    if (cam.flares.empty()) return;
    Vector3 right, up;
    beginSprites(cam, right, up);
    // Added light does not depend on order, so every flare goes in one draw.
    std::vector<float> verts;
    for (const FlareItem& f : cam.flares) {
      // Pulled toward the camera so the lamp's own mesh does not hide it.
      Vector3 toCam = (cam.position - f.position).normalized();
      // A flare of size 2 gets a half size of 1 and also moves 1 unit toward the camera.
      pushQuad(verts, f.position + toCam * (f.size * 0.5f), right, up, f.size * 0.5f, f.color);
    }
    drawSprites(verts, static_cast<int>(cam.flares.size()), glow_.get(), BlendMode::Additive);
  }

  // Runs the effects of the last camera over the whole picture and returns the target that holds
  // the result, which is resolved_ when there is nothing to do. The caller reads from that target,
  // so it must not be assumed to be a fixed one.
  const Target* postPasses(const Frame& frame) {
    const Target* src = &resolved_;
    if (frame.cameras.empty()) return src;
    const CameraFrame& cam = frame.cameras.back();
    const PostPass& post = cam.post;
    if (!post.depthOfField && !post.motionBlur) return src;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    // A pass may not read the texture it draws into, so the two targets take turns. With both
    // effects on, depth of field writes postA_ and motion blur reads it and writes postB_; a
    // single effect writes postA_.
    Target* targets[2] = {&postA_, &postB_};
    int next = 0;
    // Captures by reference, so each call sees the current src and next. Colour comes from the
    // previous pass, but depth comes from the resolved scene, since the post targets have none.
    auto bindInputs = [&](Program& p) {
      p.use();
      p.set("uColorTex", 0);
      p.set("uDepthTex", 1);
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, resolved_.depthTex);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, src->colorTex);
      glBindFramebuffer(GL_FRAMEBUFFER, targets[next]->fbo);
      glViewport(0, 0, frame.width, frame.height);
    };
    if (const DepthOfField* d = post.depthOfField) {
      bindInputs(dof_);
      // The size of one pixel in texture coordinates. The blur radius further down is in pixels:
      // at a height of 1080, a setting of 1 gives 10.8, and the cap of 1.5 gives 16.2.
      dof_.set("uTexel", Vector2(1.0f / static_cast<float>(frame.width), 1.0f / static_cast<float>(frame.height)));
      dof_.set("uNear", cam.nearPlane);
      dof_.set("uFar", cam.farPlane);
      dof_.set("uStart", d->gaussianStart);
      dof_.set("uEnd", d->gaussianEnd);
      // Radius 1 blurs over about 1% of the screen height.
      dof_.set("uRadius", std::clamp(d->gaussianMaxRadius, 0.0f, 1.5f) * static_cast<float>(frame.height) * 0.01f);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      src = targets[next];
      next = 1 - next;
    }
    // Motion is found by comparing this view with the previous one, so the pass is skipped while
    // there is no previous matrix.
    if (const MotionBlur* mb = post.motionBlur; mb && post.hasPrevious) {
      bindInputs(blur_);
      blur_.set("uInvViewProj", cam.viewProj.inverse());
      blur_.set("uPrevViewProj", post.previousViewProj);
      blur_.set("uIntensity", std::clamp(mb->intensity, 0.0f, 1.0f));
      blur_.set("uClamp", std::max(mb->clamp, 0.0f));
      glDrawArrays(GL_TRIANGLES, 0, 3);
      src = targets[next];
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return src;
  }

  Window& window_;
  // Borrowed, and null outside drawFrame. texture() tests it, so overlay draws leave the mip limit
  // and anisotropy as they are.
  const Frame* frame_ = nullptr;
  Program lit_, depth_, sky_, copy_, dof_, blur_, sprite_, overlay_;
  GLuint emptyVao_ = 0, spriteVao_ = 0, spriteVbo_ = 0, spriteEbo_ = 0;
  GLuint overlayVao_ = 0, overlayVbo_ = 0, overlayEbo_ = 0;
  int quadCapacity_ = 0;
  Target msaa_, resolved_, postA_, postB_, shadow_;
  std::unordered_map<std::uint64_t, MeshGpu> meshes_;
  std::unordered_map<std::uint64_t, TextureGpu> textures_;
  // Holding these by shared_ptr keeps their owners from expiring; otherwise collect() would drop
  // the GPU copies after the frame and they would be uploaded again.
  std::shared_ptr<Texture2D> white_, glow_;
  bool anisotropyExt_ = false;
  float maxAniso_ = 1.0f;
  GLint maxSamples_ = 0;
};

// Returns null with error filled in when the shaders do not build. shutdown() is called by hand
// because the destructor frees no OpenGL objects.
std::unique_ptr<RenderModule::Backend> makeGlBackend(Window& window, std::string& error) {
  auto b = std::make_unique<GlBackend>(window);
  if (!b->init(error)) {
    b->shutdown();
    return nullptr;
  }
  return b;
}

}  // namespace engine::render_detail
