/*
 * Declares a table of OpenGL function pointers from one macro list, along with the calls that
 * fill, clear and query it. The same list is expanded with a different macro for each job, so
 * declaration, loading and clearing cannot drift apart. The pointers start null: load has to
 * succeed before anything draws, and after unload they are null again. They carry the usual OpenGL
 * names, so code that opens the engine::gl namespace reads like plain OpenGL while each call goes
 * through the table.
 */
#pragma once
// The OpenGL entry points the renderer uses, loaded at run time from the
// context (so one binary serves whichever driver the window gets). Built for
// OpenGL 3.3 core by default, or for OpenGL ES 3.0 with RACER_GLES; only the
// calls both share appear here. Names live in engine::gl, so they never clash
// with a driver library's own symbols.

#if defined(RACER_GLES)
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

namespace engine::gl {

// Each row pairs a pointer type with a function name, and X decides what becomes of it. For
// example, the glClear row turns into "inline PFNGLCLEARPROC glClear = nullptr;" when declared,
// and into a lookup of the text "glClear" when loaded. The name must therefore be spelt exactly as
// the driver exports it, and the type must match it, because load casts the address without a
// check. A row whose function is absent makes the whole load fail, so a function that just some
// contexts offer does not belong here.
#define RACER_GL_FUNCTIONS(X)                                                  \
  X(PFNGLGETSTRINGPROC, glGetString)                                           \
  X(PFNGLGETSTRINGIPROC, glGetStringi)                                         \
  X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                       \
  X(PFNGLGETFLOATVPROC, glGetFloatv)                                           \
  X(PFNGLGETERRORPROC, glGetError)                                             \
  X(PFNGLVIEWPORTPROC, glViewport)                                             \
  X(PFNGLSCISSORPROC, glScissor)                                               \
  X(PFNGLENABLEPROC, glEnable)                                                 \
  X(PFNGLDISABLEPROC, glDisable)                                               \
  X(PFNGLCLEARPROC, glClear)                                                   \
  X(PFNGLCLEARCOLORPROC, glClearColor)                                         \
  X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                           \
  X(PFNGLDEPTHMASKPROC, glDepthMask)                                           \
  X(PFNGLCOLORMASKPROC, glColorMask)                                           \
  X(PFNGLBLENDFUNCPROC, glBlendFunc)                                           \
  X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                           \
  X(PFNGLBLENDEQUATIONPROC, glBlendEquation)                                   \
  X(PFNGLCULLFACEPROC, glCullFace)                                             \
  X(PFNGLFRONTFACEPROC, glFrontFace)                                           \
  X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                                   \
  X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                       \
  X(PFNGLREADPIXELSPROC, glReadPixels)                                         \
  X(PFNGLFINISHPROC, glFinish)                                                 \
  X(PFNGLGENBUFFERSPROC, glGenBuffers)                                         \
  X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                   \
  X(PFNGLBINDBUFFERPROC, glBindBuffer)                                         \
  X(PFNGLBUFFERDATAPROC, glBufferData)                                         \
  X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                   \
  X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                               \
  X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                         \
  X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                               \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)               \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray)             \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                       \
  X(PFNGLVERTEXATTRIB4FPROC, glVertexAttrib4f)                                 \
  X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                     \
  X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                         \
  X(PFNGLCREATESHADERPROC, glCreateShader)                                     \
  X(PFNGLSHADERSOURCEPROC, glShaderSource)                                     \
  X(PFNGLCOMPILESHADERPROC, glCompileShader)                                   \
  X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                       \
  X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                             \
  X(PFNGLDELETESHADERPROC, glDeleteShader)                                     \
  X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                   \
  X(PFNGLATTACHSHADERPROC, glAttachShader)                                     \
  X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                         \
  X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                       \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                     \
  X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                           \
  X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                   \
  X(PFNGLUSEPROGRAMPROC, glUseProgram)                                         \
  X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                         \
  X(PFNGLUNIFORM1IPROC, glUniform1i)                                           \
  X(PFNGLUNIFORM1FPROC, glUniform1f)                                           \
  X(PFNGLUNIFORM2FPROC, glUniform2f)                                           \
  X(PFNGLUNIFORM3FPROC, glUniform3f)                                           \
  X(PFNGLUNIFORM4FPROC, glUniform4f)                                           \
  X(PFNGLUNIFORM4FVPROC, glUniform4fv)                                         \
  X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                             \
  X(PFNGLGENTEXTURESPROC, glGenTextures)                                       \
  X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                 \
  X(PFNGLBINDTEXTUREPROC, glBindTexture)                                       \
  X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                   \
  X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                         \
  X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                                   \
  X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                   \
  X(PFNGLTEXPARAMETERFPROC, glTexParameterf)                                   \
  X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                                 \
  X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                               \
  X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                         \
  X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                               \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                     \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)               \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                 \
  X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                               \
  X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                             \
  X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                       \
  X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                             \
  X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)                       \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, glRenderbufferStorageMultisample) \
  X(PFNGLREADBUFFERPROC, glReadBuffer)                                         \
  X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)

// The inline keyword gives the program one shared copy of each pointer, however many source files
// include this header. Without it, each of those files would define its own glClear and the link
// would fail on duplicates.
#define RACER_GL_DECLARE(type, name) inline type name = nullptr;
// Expanded inside engine::gl, which is where load and unload later assign to the same names.
RACER_GL_FUNCTIONS(RACER_GL_DECLARE)
#undef RACER_GL_DECLARE

// Fills the table through getProc (the context's loader). False, with the
// missing name in missing, when an entry point is absent.
bool load(void* (*getProc)(const char* name), const char** missing = nullptr);
// Sets the pointers back to null and makes no OpenGL call itself. Delete textures, buffers and
// programs before this, since the delete functions are reached through the same table.
void unload();
// True only after a load that found every entry point. A failed load can leave some pointers set,
// so test this and not a single pointer.
bool loaded();

// Whether the context reports this extension.
bool hasExtension(const char* name);

// Anisotropic filtering constants (core in newer GL, an extension before).
inline constexpr GLenum kTextureMaxAnisotropy = 0x84FE;
// The constant above is a per-texture setting, given to glTexParameterf; this one is a query for
// the driver's upper limit, read with glGetFloatv. A context without the extension may reject
// both, so check hasExtension before using them.
inline constexpr GLenum kMaxTextureMaxAnisotropy = 0x84FF;

// First line of every shader of this build.
const char* shaderHeader();

}  // namespace engine::gl
