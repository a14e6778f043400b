/*
 * Fills, clears and reports on the table of OpenGL function pointers by expanding the shared list
 * with a small macro for each job. gLoaded keeps the outcome of the last load and guards
 * hasExtension, which itself calls through the table.
 */
#include "engine/render/detail/GlApi.h"

#include <cstring>

namespace engine::gl {

namespace {
bool gLoaded = false;
}

// The loop goes on after a miss, so the whole table is overwritten on each call. missing receives
// the first absent name and stays untouched on success.
bool load(void* (*getProc)(const char*), const char** missing) {
  bool ok = true;
#define RACER_GL_LOAD(type, name)                                    \
  name = reinterpret_cast<type>(getProc(#name));                     \
  if (!name && ok) {                                                 \
    ok = false;                                                      \
    if (missing) *missing = #name;                                   \
  }
  RACER_GL_FUNCTIONS(RACER_GL_LOAD)
#undef RACER_GL_LOAD
  gLoaded = ok;
  return ok;
}

void unload() {
#define RACER_GL_CLEAR(type, name) name = nullptr;
  RACER_GL_FUNCTIONS(RACER_GL_CLEAR)
#undef RACER_GL_CLEAR
  gLoaded = false;
}

bool loaded() { return gLoaded; }

bool hasExtension(const char* name) {
  if (!gLoaded) return false;
  GLint n = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &n);
  for (GLint i = 0; i < n; ++i) {
    const char* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (e && std::strcmp(e, name) == 0) return true;
  }
  return false;
}

const char* shaderHeader() {
#if defined(RACER_GLES)
  return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
  return "#version 330 core\n";
#endif
}

}  // namespace engine::gl
