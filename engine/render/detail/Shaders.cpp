/*
 * Holds the GLSL text for lit surfaces, a depth-only pass, the sky, screen effects, sprites and
 * the flat overlay. The strings work in pairs: the sky, copy, depth of field and motion blur
 * fragment shaders read the vNdc that the fullscreen vertex shader writes, while the other vertex
 * shaders have a fragment shader of their own. Variables passed between the two stages must agree
 * in name and type, or the program won't link. Depth of field and motion blur also sample scene
 * depth, so both need the finished colour and depth textures as input.
 */
#include "engine/render/detail/Shaders.h"

namespace engine::render_detail::shaders {

// Attribute slots: 0 position, 1 normal, 2 colour, 3 uv, 4 uv2, 5 tangent.

const char* const kLitVertex = R"(
in vec3 aPos;
in vec3 aNormal;
in vec4 aColor;
in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uNormalMat;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
out vec4 vShadow;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(uNormalMat) * aNormal;
  vColor = aColor;
  vUV = aUV * uTexST.xy + uTexST.zw;
  vShadow = uShadowMatrix * w;
  gl_Position = uViewProj * w;
}
)";

// Light is summed first and multiplied into the albedo; specular, rim and emission are added
// afterwards, so a black albedo can still shine. Point lights fade as (1 - d²/r²)², which gives
// 0.5625 at half range and exactly 0 at the range. The arrays hold 8 lights, and the loop ignores
// a larger uLightCount. Points outside the shadow map count as fully lit, and the small depth
// offset keeps surfaces from shadowing themselves. Fog's f is the share of surface colour kept: in
// mode 1, start 10 and end 110 give 0.5 at distance 60.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
in vec4 vShadow;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec4 uSpecular;       // rgb, shininess (0: none)
uniform vec3 uRim;            // added toward the silhouette, lit or not
uniform float uVertexColor;
uniform float uLit;
uniform vec3 uAmbient;
uniform vec3 uSunDir;     // toward the sun
uniform vec3 uSunColor;
uniform float uShadowStrength;
uniform float uShadowSoft;
uniform float uShadowTexel;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz, range
uniform vec4 uLightColor[8];  // rgb, 1 for a spot
uniform vec4 uLightDir[8];    // spot axis, cos of the half angle
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;      // density, start, end
uniform vec3 uCameraPos;
out vec4 fragColor;

float shadowAt() {
  if (uShadowStrength <= 0.0) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  p.z -= 0.0015;
  float s = 0.0;
  if (uShadowSoft > 0.5) {
    for (int x = -1; x <= 1; ++x)
      for (int y = -1; y <= 1; ++y)
        s += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z));
    s /= 9.0;
  } else {
    s = texture(uShadowMap, p);
  }
  return mix(1.0, s, uShadowStrength);
}

void main() {
  vec4 albedo = uColor * texture(uTex, vUV);
  if (uVertexColor > 0.5) albedo *= vColor;
  vec3 c = albedo.rgb;
  if (uLit > 0.5) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = uAmbient + uSunColor * max(dot(n, uSunDir), 0.0) * shadowAt();
    for (int i = 0; i < 8; ++i) {
      if (i >= uLightCount) break;
      vec3 d = uLightPos[i].xyz - vWorld;
      float dist = length(d);
      vec3 l = d / max(dist, 1e-4);
      float r = uLightPos[i].w;
      float a = clamp(1.0 - (dist * dist) / (r * r), 0.0, 1.0);
      a *= a;
      if (uLightColor[i].w > 0.5) {
        float cosAngle = dot(-l, uLightDir[i].xyz);
        a *= smoothstep(uLightDir[i].w, mix(uLightDir[i].w, 1.0, 0.25), cosAngle);
      }
      light += uLightColor[i].rgb * a * max(dot(n, l), 0.0);
    }
    c *= light;
    vec3 v = normalize(uCameraPos - vWorld);
    if (uSpecular.w > 0.0) {
      vec3 h = normalize(uSunDir + v);
      float sun = max(dot(n, uSunDir), 0.0) > 0.0 ? shadowAt() : 0.0;
      // A soft sky sheen from above keeps shaded panels from going flat.
      float sky = 0.25 * pow(max(dot(reflect(-v, n), vec3(0.0, 1.0, 0.0)), 0.0), 2.0);
      c += uSpecular.rgb * (uSunColor * pow(max(dot(n, h), 0.0), uSpecular.w) * sun + uAmbient * sky);
    }
    c += uRim * pow(1.0 - max(dot(n, v), 0.0), 3.0);
  }
  c += uEmission;
  if (uFogMode > 0) {
    float dist = length(vWorld - uCameraPos);
    float f = 1.0;
    if (uFogMode == 1) f = clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.x * dist);
    else { float e = uFogParams.x * dist; f = exp(-e * e); }
    c = mix(uFogColor, c, f);
  }
  fragColor = vec4(c, albedo.a);
}
)";

// Takes one combined matrix and only the position, so the other attribute slots can stay unbound.
// For a map that the lit shader samples, uMVP has to match uShadowMatrix * uModel, or shadows land
// in the wrong place.
const char* const kDepthVertex = R"(
in vec3 aPos;
uniform mat4 uMVP;
void main() { gl_Position = uMVP * vec4(aPos, 1.0); }
)";

// The white output carries no information; the depth value comes from rasterization itself. With
// no texture lookup and no discard, transparent texels still write depth like solid ones.
const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Builds one oversized triangle from gl_VertexID, so it needs a draw of three vertices and no
// vertex buffer. Ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), which cover the whole screen
// without a diagonal seam. Depth is placed on the far plane: against a buffer cleared to 1.0 a
// strict less-than test would reject it, so the test must allow equality or be off.
const char* const kFullscreenVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel at the near and far planes and takes the difference, so the camera's
// position drops out and only the view direction remains. The sky colour is reached in full at
// dir.y 0.4, the ground colour already at -0.1. uSunTravel points away from the sun, opposite to
// the lit shader's uSunDir, and must have unit length because its dot product is compared with
// cosines. uSunSize is a radius in radians: at 0.05 the disc is solid out to 0.04 and fades by
// 0.05. Zero size or a zero vector leaves the disc out.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform float uSunSize;
uniform vec3 uSunTravel;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  vec3 c = dir.y >= 0.0 ? mix(uHorizonColor, uSkyColor, smoothstep(0.0, 0.4, dir.y))
                        : mix(uHorizonColor, uGroundColor, smoothstep(0.0, 0.1, -dir.y));
  if (uSunSize > 0.0 && dot(uSunTravel, uSunTravel) > 0.0) {
    float cosA = dot(dir, -uSunTravel);
    c = mix(c, uSunColor, smoothstep(cos(uSunSize), cos(uSunSize * 0.8), cosA));
  }
  fragColor = vec4(c, 1.0);
}
)";

// Maps -1..1 to 0..1 texture coordinates, so the source may differ in size from the target; the
// texture's own filter then decides how it scales. Alpha is copied too.
const char* const kCopyFragment = R"(
in vec2 vNdc;
uniform sampler2D uColorTex;
out vec4 fragColor;
void main() { fragColor = texture(uColorTex, vNdc * 0.5 + 0.5); }
)";

// Blur grows from gaussianStart to gaussianEnd metres away.
const char* const kDepthOfFieldFragment = R"(
in vec2 vNdc;
uniform sampler2D uColorTex;
uniform sampler2D uDepthTex;
uniform vec2 uTexel;
uniform float uNear;
uniform float uFar;
uniform float uStart;
uniform float uEnd;
uniform float uRadius;  // pixels at full blur
out vec4 fragColor;
float linearDepth(vec2 uv) {
  float z = texture(uDepthTex, uv).r * 2.0 - 1.0;
  return 2.0 * uNear * uFar / (uFar + uNear - z * (uFar - uNear));
}
void main() {
  vec2 uv = vNdc * 0.5 + 0.5;
  float blur = smoothstep(uStart, max(uEnd, uStart + 1e-3), linearDepth(uv)) * uRadius;
  vec4 sum = texture(uColorTex, uv);
  float n = 1.0;
  if (blur > 0.5) {
    for (int i = 0; i < 12; ++i) {
      float a = float(i) * 2.39996;
      float r = sqrt((float(i) + 0.5) / 12.0) * blur;
      sum += texture(uColorTex, uv + vec2(cos(a), sin(a)) * r * uTexel);
      n += 1.0;
    }
  }
  fragColor = sum / n;
}
)";

// Camera motion: each pixel smears toward where it was last frame.
const char* const kMotionBlurFragment = R"(
in vec2 vNdc;
uniform sampler2D uColorTex;
uniform sampler2D uDepthTex;
uniform mat4 uInvViewProj;
uniform mat4 uPrevViewProj;
uniform float uIntensity;
uniform float uClamp;
out vec4 fragColor;
void main() {
  vec2 uv = vNdc * 0.5 + 0.5;
  float z = texture(uDepthTex, uv).r * 2.0 - 1.0;
  vec4 world = uInvViewProj * vec4(vNdc, z, 1.0);
  world /= world.w;
  vec4 prev = uPrevViewProj * world;
  vec2 prevUv = prev.xy / prev.w * 0.5 + 0.5;
  vec2 v = (uv - prevUv) * uIntensity;
  float len = length(v);
  if (len > uClamp) v *= uClamp / len;
  vec4 sum = vec4(0.0);
  for (int i = 0; i < 8; ++i) sum += texture(uColorTex, uv - v * (float(i) / 7.0));
  fragColor = sum / 8.0;
}
)";

// There is no model matrix: positions must already be in world space, with any rotation toward the
// camera worked into the vertices. That lets quads from different objects share one draw call.
const char* const kSpriteVertex = R"(
in vec3 aPos;
in vec4 aColor;
in vec2 aUV;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUV;
void main() {
  vColor = aColor;
  vUV = aUV;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The tint scales alpha as well as colour, and how the result mixes with the scene rests on the
// blend state set by the caller. Neither light nor fog is applied here, so distant sprites keep
// their full colour.
const char* const kSpriteFragment = R"(
in vec4 vColor;
in vec2 vUV;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUV); }
)";

// Textures are stored bottom row first, the UI's coordinates start at the top.
const char* const kOverlayVertex = R"(
in vec2 aPos;
in vec2 aUV;
in vec4 aColor;
uniform mat4 uProj;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = vec2(aUV.x, 1.0 - aUV.y);
  vColor = aColor;
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// Always samples uTex, so a plain coloured shape needs a white texture bound. The vertical flip
// has already happened in the vertex stage: a UI v of 0 arrives here as 1, the top row of the
// image.
const char* const kOverlayFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUV); }
)";

}  // namespace engine::render_detail::shaders
