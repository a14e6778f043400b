#pragma once
// Inside the render library: GLSL sources (without the version line, which
// GlApi's shaderHeader() supplies for the GL or GL ES build).

namespace engine::render_detail::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kFullscreenVertex;
extern const char* const kSkyFragment;
extern const char* const kCopyFragment;
extern const char* const kDepthOfFieldFragment;
extern const char* const kMotionBlurFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace engine::render_detail::shaders
