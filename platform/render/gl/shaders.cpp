/*
 * Holds the GLSL bodies for the lit, shadow, sky, particle and UI passes. Attribute locations are
 * fixed in the text, so vertex arrays can be set up without asking a program; the UI shader
 * numbers its attributes differently from the mesh layout. The array sizes 32 and 4 in the text
 * must match kMaxParts and kMaxLamps. Where fog is read, uFog.z above 0.5 switches it on, and the
 * lit and particle shaders take x and y as its start and end distance.
 */
#include "platform/render/gl/shaders.h"

namespace ss::gl {

// Vertex layout shared by every mesh: 0 position, 1 normal, 2 uv, 3 colour,
// 4 part index.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aPart;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uParts[32];
uniform int uSkinned;
uniform mat4 uShadowMatrix;
uniform float uShadowBias;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
  mat4 m = uModel;
  mat3 n = uNormalMatrix;
  if (uSkinned != 0) {
    m = uParts[int(aPart + 0.5)];
    n = mat3(m);
  }
  vec4 world = m * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = n * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = aColor;
  // Looked up a little off the surface, along its normal: no acne on faces
  // that the sun grazes.
  vShadow = uShadowMatrix * vec4(world.xyz + normalize(vNormal) * uShadowBias, 1.0);
  gl_Position = uViewProj * world;
}
)";

// Unlit surfaces skip all lighting but still get fog. Ambient blends from ground to sky colour as
// the normal turns from down to up. The highlight moves from the 8th to the 32nd power with
// uSmooth. Lamps fade with the square of the remaining range, so half the range leaves a quarter
// of the light. A cosine is never below -1, so a uLampDir.w under -1.5 marks a lamp without a
// cone. The shoulder starts at 0.8 and approaches 1: an input of 1.0 gives over = 1 and comes out
// as 0.9.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uEmission;
uniform float uSmooth;
uniform int uUnlit;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec3 uCamPos;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowOn;
uniform float uShadowTexel;
uniform int uLampCount;
uniform vec4 uLampPos[4];
uniform vec4 uLampColor[4];
uniform vec4 uLampDir[4];
uniform vec4 uFog;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;

float Shadow() {
  vec3 p = vShadow.xyz / vShadow.w;
  if (uShadowOn < 0.5 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // Two filtered taps across the diagonal: each compares four texels, so the
  // edge is soft over two texels for the price of two lookups.
  float t = uShadowTexel * 0.75;
  float s = texture(uShadowMap, vec3(p.xy + vec2(-t, -t), p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(t, t), p.z));
  return s * 0.5;
}

void main() {
  vec4 base = uColor * vColor * texture(uTex, vUv);
  vec3 color;
  if (uUnlit != 0) {
    color = base.rgb + uEmission * vColor.rgb;
  } else {
    vec3 n = normalize(vNormal);
    vec3 toCam = normalize(uCamPos - vWorld);
    vec3 l = -uSunDir;
    float ndl = max(dot(n, l), 0.0);
    float sh = ndl > 0.0 ? Shadow() : 1.0;
    vec3 ambient = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + toCam);
    // Highlight and rim from products, not pow(): the software renderer
    // pays dearly for transcendentals on every pixel.
    float nh = max(dot(n, h), 0.0);
    float nh2 = nh * nh, nh4 = nh2 * nh2, nh8 = nh4 * nh4;
    float spec = mix(nh8, nh8 * nh8 * nh8 * nh8, uSmooth) * uSmooth * sh;
    // A touch of sky light on the silhouette keeps dark models readable.
    float edge = 1.0 - max(dot(n, toCam), 0.0);
    float rim = edge * edge * edge * 0.35;
    vec3 light = ambient + uSunColor * (ndl * sh) + uAmbSky * rim;
    vec3 lampSpec = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
      if (i >= uLampCount) break;
      vec3 d = uLampPos[i].xyz - vWorld;
      float dist = length(d);
      vec3 ld = d / max(dist, 0.0001);
      float fall = clamp(1.0 - dist / uLampPos[i].w, 0.0, 1.0);
      fall *= fall;
      if (uLampDir[i].w > -1.5) {
        float c = dot(-ld, uLampDir[i].xyz);
        fall *= smoothstep(uLampDir[i].w, uLampDir[i].w + 0.08, c);
      }
      light += uLampColor[i].rgb * max(dot(n, ld), 0.0) * fall;
      float lh = max(dot(n, normalize(ld + toCam)), 0.0);
      float lh2 = lh * lh, lh4 = lh2 * lh2, lh8 = lh4 * lh4;
      lampSpec += uLampColor[i].rgb * (lh8 * lh8 * lh8 * lh8) * uSmooth * fall;
    }
    color = base.rgb * light + uSunColor * spec + lampSpec + uEmission * vColor.rgb;
    // Soft shoulder instead of a hard clip: bright paint stays saturated.
    vec3 over = max(color - 0.8, 0.0) * 5.0;
    color = min(color, 0.8) + 0.2 * over / (1.0 + over);
  }
  if (uFog.z > 0.5) {
    float f = clamp((distance(vWorld, uCamPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    color = mix(color, uFogColor, f);
  }
  fragColor = vec4(color, base.a);
}
)";

// Chooses between part and model matrix just as kLitVertex does; if the two differed, shadows
// would come apart from the bodies that cast them. Adding 0.5 before the cast rounds to the
// nearest part, so an interpolated or inexact 2.99 still picks part 3. Locations 0 and 4 are those
// of the shared mesh layout, so the same vertex arrays fit.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in float aPart;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat4 uParts[32];
uniform int uSkinned;
void main() {
  mat4 m = uSkinned != 0 ? uParts[int(aPart + 0.5)] : uModel;
  gl_Position = uViewProj * (m * vec4(aPos, 1.0));
}
)";

// The lit shader compares against depth, so the colour written here has no effect on shadows.
const char* const kShadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// A full-screen triangle at the far plane; the direction of each pixel looks
// up the baked cube map, and the sun disc is drawn sharp on top.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
  vDir = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sun's edge fades between the full radius and 0.8 of it: with a uSunSize of 0.04 radians the
// disc is solid up to 0.032 and gone at 0.04. Fog is mixed in after the sun, so a low sun is
// veiled too. Its weight is 0.85 at and below the horizon and falls to zero where d.y reaches 1/6;
// at 1/12 it is 0.425.
const char* const kSkyFragment = R"(
in vec3 vDir;
uniform samplerCube uSky;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunSize;
uniform vec4 uFog;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 d = normalize(vDir);
  vec3 c = texture(uSky, d).rgb;
  float cosA = dot(d, -uSunDir);
  c += uSunColor * smoothstep(cos(uSunSize), cos(uSunSize * 0.8), cosA);
  // The fog rises into the sky's lowest band so the horizon has no seam.
  if (uFog.z > 0.5) c = mix(c, uFogColor, clamp(1.0 - d.y * 6.0, 0.0, 1.0) * 0.85);
  fragColor = vec4(c, 1.0);
}
)";

// Positions arrive in world space, so there is no model matrix and aPos serves directly for the
// fog distance. Location 1, the normal in the shared layout, is simply not read.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vUv = aUv;
  vColor = aColor;
  vWorld = aPos;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Fog uses the same distance formula as the lit shader, so particles fade along with the scene
// behind them. Additive particles fade to black instead of the fog colour, because adding fog
// colour would brighten the picture while black adds nothing. The lower limit of 0.001 avoids
// dividing by zero when fog start and end are equal.
const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTex;
uniform vec4 uFog;
uniform vec3 uFogColor;
uniform vec3 uCamPos;
uniform int uAdditive;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 c = vColor * texture(uTex, vUv);
  if (uFog.z > 0.5) {
    float f = clamp((distance(vWorld, uCamPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    if (uAdditive != 0) c.rgb *= 1.0 - f; else c.rgb = mix(c.rgb, uFogColor, f);
  }
  fragColor = c;
}
)";

// Screen canvases: pixels from the bottom-left corner through an ortho
// matrix; world canvases: their plane through the camera. Mode 0 samples the
// sprite texture, mode 1 the signed-distance glyph atlas (crisp text at any
// size).
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = aMode;
  gl_Position = uMatrix * vec4(aPos, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
uniform float uGlyphSharp;
layout(location = 0) out vec4 fragColor;
void main() {
  if (vMode > 0.5) {
    float d = texture(uGlyphs, vUv).r;
    float w = fwidth(d) * uGlyphSharp;
    float a = smoothstep(0.5 - w, 0.5 + w, d);
    fragColor = vec4(vColor.rgb, vColor.a * a);
  } else {
    fragColor = vColor * texture(uSprites, vUv);
  }
}
)";

}  // namespace ss::gl
