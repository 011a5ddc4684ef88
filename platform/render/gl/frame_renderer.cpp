/*
 * Renders a world into the default framebuffer, one camera after another, and counts what it drew.
 * Draw resets the GL state and fixes the frame's fog and ambient light; DrawCamera then picks the
 * sun, gathers the visible items and runs the shadow, opaque, sky and effects passes. The passes
 * share the GL objects, item lists and counters in Impl. Each one that changes blending, culling
 * or depth state puts it back before returning, and the next pass relies on that. Create hands out
 * a renderer only once Build has succeeded.
 */
#include "platform/render/gl/frame_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/render/billboards.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/gl/gpu_resources.h"
#include "platform/render/gl/program.h"
#include "platform/render/gl/shaders.h"
#include "platform/render/gl/ui_pass.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/render/trail_renderer.h"

namespace ss::gl {

namespace {

struct View {
  glm::mat4 view, proj, viewProj;
  glm::vec3 position, right, up, forward;
  float farClip;
};

// With no directional light the defaults stay: black light and a direction that is still a unit
// vector, so the uniforms get usable values.
struct Sun {
  bool present = false;
  glm::vec3 direction{0, -1, 0};
  glm::vec3 color{0};
  bool shadows = false;
};

// Ambient light and fog for the frame: from RenderSettings, or from the sky.
struct Environment {
  glm::vec3 ambientSky, ambientGround, fogColor;
  glm::vec4 fog;  // start, end, on, unused
};

// The sky's look replaces the RenderSettings values only when environmentFromSky is set and the
// skybox material uses Sky shading. Otherwise the settings come back unchanged.
Environment CurrentEnvironment() {
  Environment e{RenderSettings::ambientSky, RenderSettings::ambientGround, RenderSettings::fogColor,
                {RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, RenderSettings::fog ? 1.f : 0.f, 0}};
  const Material* sky = RenderSettings::skybox.get();
  if (RenderSettings::environmentFromSky && sky && sky->shading == Shading::Sky) {
    const SkyLook& k = sky->sky;
    // A channel with zenith 0.2, horizon 0.6 and ambient 1 mixes to 0.38, then dims to 0.323.
    e.ambientSky = glm::mix(k.zenith, k.horizon, 0.45f) * 0.85f * k.ambient;
    e.ambientGround = glm::mix(k.ground, k.horizon, 0.3f) * 0.6f * k.ambient;
    e.fogColor = k.horizon;
    // A range that ends at or before its start turns the fog off.
    e.fog = {k.fogStart, k.fogEnd, k.fogEnd > k.fogStart ? 1.f : 0.f, 0};
  }
  return e;
}

// One sub-mesh to draw. The pointers are borrowed from live renderers, and the lists are rebuilt
// for each camera, so an Item must not be kept longer than that.
struct Item {
  const Renderer* renderer;
  const Material* material;
  const Mesh* mesh;
  uint32_t subMesh;
  float distance;
};

// Build fills this by position, so the fields must stay in the order of its loc calls. They are
// all GLint, so the compiler would not notice two that were swapped.
struct LitLocations {
  GLint viewProj, model, normalMatrix, parts, skinned, shadowMatrix, uvTransform;
  GLint color, tex, emission, smooth, unlit;
  GLint sunDir, sunColor, ambSky, ambGround, camPos;
  GLint shadowMap, shadowOn, shadowTexel, shadowBias;
  GLint lampCount, lampPos, lampColor, lampDir, fog, fogColor;
};

// Side of the square shadow map in texels. The snapping step, the bias and the uShadowTexel
// uniform all derive from it.
constexpr int kShadowSize = 1024;

// A soft round puff with a little noise, shared by every particle.
std::vector<uint32_t> PuffPixels(int n) {
  std::vector<uint32_t> px(static_cast<size_t>(n) * n);
  // The seed is fixed and h carries over from pixel to pixel, so the noise comes out the same on
  // every run.
  uint32_t h = 2166136261u;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Pixel centres map to -1..1: with n = 64, x = 0 gives -0.984 and x = 63 gives 0.984.
      float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(n) * 2 - 1;
      float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * 2 - 1;
      float r = std::sqrt(dx * dx + dy * dy);
      h = (h ^ static_cast<uint32_t>(x * 31 + y * 17)) * 16777619u;
      float noise = 0.85f + 0.15f * static_cast<float>(h & 0xff) / 255.0f;
      // Zero from the circle's edge outwards, so the corners stay fully transparent. The next step
      // eases the falloff: r = 0.5 gives a = 0.5 before the noise, with a flat slope at the centre
      // and the rim.
      float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      a = a * a * (3 - 2 * a) * noise;
      px[static_cast<size_t>(y) * n + x] = Texture::Pack({1, 1, 1, a});
    }
  return px;
}

}  // namespace

struct FrameRenderer::Impl {
  bool gles = false;
  GpuResources res;
  Program lit, shadow, sky, particle;
  LitLocations L{};
  GLint shadowViewProj = -1, shadowModel = -1, shadowParts = -1, shadowSkinned = -1;
  GLuint shadowFbo = 0, shadowTex = 0;
  GLuint emptyVao = 0;
  GLuint bbVao = 0, bbVbo = 0, quadIbo = 0;
  // Quads the index buffer can serve; it only grows.
  size_t quadCapacity = 0;
  GLuint puffTex = 0;
  UiPass ui;
  FrameStats stats;
  // Set once in Draw, so all cameras of a frame share the same fog and ambient light.
  Environment env{};
  // Cleared rather than recreated for each camera, which keeps their storage between frames.
  std::vector<Item> opaque, transparent;
  BillboardBatch alphaBatch, addBatch;
  // Scratch space that SetObject refills for each skinned renderer; nothing may rely on its
  // contents between calls.
  std::array<glm::mat4, kMaxParts> partMatrices{};

  bool Build(std::string& error);
  ~Impl();
  void DrawCamera(const World& world, const Camera& cam, bool first, int width, int height);
  Sun FindSun(const World& world) const;
  void Gather(const World& world, const View& v);
  glm::mat4 ShadowPass(const World& world, const View& v, const Sun& sun);
  float shadowTexelWorld = 0;  // metres per shadow-map texel, this frame
  void SetObject(GLint model, GLint normalMatrix, GLint parts, GLint skinned, const Renderer& r);
  void SetMaterial(const Material& m);
  void OpaquePass(const World& world, const View& v, const Sun& sun, const glm::mat4& shadowMatrix);
  void SkyPass(const View& v, const Sun& sun);
  void EffectsPass(const World& world, const View& v);
  void DrawBillboards(const BillboardBatch& batch);
};

// Stops at the first step that fails and returns false with the rest unbuilt. The object can still
// be destroyed then, since the names it has not made are 0 and GL ignores deleting those.
bool FrameRenderer::Impl::Build(std::string& error) {
  if (!lit.Build(kLitVertex, kLitFragment, gles, error) || !shadow.Build(kShadowVertex, kShadowFragment, gles, error) ||
      !sky.Build(kSkyVertex, kSkyFragment, gles, error) || !particle.Build(kParticleVertex, kParticleFragment, gles, error) ||
      !ui.Build(gles, error))
    return false;
  GLuint p = lit.id();
  auto loc = [p](const char* n) { return glGetUniformLocation(p, n); };
  // A uniform that the linker dropped yields -1, and GL silently ignores uploads to that location.
  L = {loc("uViewProj"), loc("uModel"),     loc("uNormalMatrix"), loc("uParts"),     loc("uSkinned"),
       loc("uShadowMatrix"), loc("uUvTransform"), loc("uColor"), loc("uTex"),      loc("uEmission"),
       loc("uSmooth"),   loc("uUnlit"),     loc("uSunDir"),       loc("uSunColor"),  loc("uAmbSky"),
       loc("uAmbGround"), loc("uCamPos"),   loc("uShadowMap"),    loc("uShadowOn"),  loc("uShadowTexel"), loc("uShadowBias"),
       loc("uLampCount"), loc("uLampPos"),  loc("uLampColor"),    loc("uLampDir"),   loc("uFog"),
       loc("uFogColor")};
  shadowViewProj = shadow.Loc("uViewProj");
  shadowModel = shadow.Loc("uModel");
  shadowParts = shadow.Loc("uParts");
  shadowSkinned = shadow.Loc("uSkinned");

  glGenTextures(1, &shadowTex);
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling now returns the result of a depth comparison instead of the depth itself, so the
  // shader must read this texture through a shadow sampler. Linear filtering lets GL blend
  // neighbouring results, which softens the edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
  // There is no colour attachment, so colour drawing and reading are switched off; some GL
  // versions would otherwise report the framebuffer as incomplete.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  // The status is that of the bound framebuffer, so it has to be read before the default one is
  // bound again.
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    error += "shadow framebuffer incomplete";
    return false;
  }

  glGenVertexArrays(1, &emptyVao);
  glGenVertexArrays(1, &bbVao);
  glGenBuffers(1, &bbVbo);
  glGenBuffers(1, &quadIbo);
  // The vertex array records the attribute setup, and each attribute takes the buffer bound at
  // that moment, so both binds must come first. Slots 0, 2 and 3 mean the same as in
  // SetVertexLayout; slot 1, the normal, stays off.
  glBindVertexArray(bbVao);
  glBindBuffer(GL_ARRAY_BUFFER, bbVbo);
  auto stride = static_cast<GLsizei>(sizeof(BillboardVertex));
  Attribute(0, 3, GL_FLOAT, false, stride, offsetof(BillboardVertex, position));
  Attribute(2, 2, GL_FLOAT, false, stride, offsetof(BillboardVertex, uv));
  Attribute(3, 4, GL_UNSIGNED_BYTE, true, stride, offsetof(BillboardVertex, color));
  glBindVertexArray(0);

  auto puff = PuffPixels(64);
  glGenTextures(1, &puffTex);
  glBindTexture(GL_TEXTURE_2D, puffTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, puff.data());
  // The minifying filter below reads mip levels; without them the texture would be incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

// This body runs before the members are destroyed, so res deletes its own textures afterwards. The
// context must still be current for both.
FrameRenderer::Impl::~Impl() {
  glDeleteFramebuffers(1, &shadowFbo);
  glDeleteTextures(1, &shadowTex);
  glDeleteTextures(1, &puffTex);
  glDeleteVertexArrays(1, &emptyVao);
  glDeleteVertexArrays(1, &bbVao);
  glDeleteBuffers(1, &bbVbo);
  glDeleteBuffers(1, &quadIbo);
}

// Picks the directional light of this world with the greatest intensity times brightest colour
// channel. Intensity 1 with colour (1, 0.9, 0.8) scores 1 and beats intensity 2 with (0.4, 0.3,
// 0.2), which scores 0.8.
Sun FrameRenderer::Impl::FindSun(const World& world) const {
  Sun sun;
  // Starting below zero lets a light of power 0 still count as present.
  float best = -1;
  for (size_t i = 0; i < Light::Live().size(); ++i) {
    const Light* l = Light::Live()[i];
    if (l->type != Light::Type::Directional || &l->gameObject().world() != &world) continue;
    float power = l->intensity * std::max({l->color.r, l->color.g, l->color.b});
    // On a tie the light that comes first in the live list stays.
    if (power <= best) continue;
    best = power;
    sun.present = true;
    sun.direction = glm::normalize(l->transform().forward());
    sun.color = glm::vec3(l->color) * l->intensity;
    sun.shadows = l->shadows != Light::Shadows::None;
  }
  return sun;
}

// Fills the two item lists for one camera, one entry per drawable sub-mesh. The culled and visible
// counters are reset only in Draw, so a renderer seen by two cameras counts twice.
void FrameRenderer::Impl::Gather(const World& world, const View& v) {
  opaque.clear();
  transparent.clear();
  Frustum frustum(v.viewProj);
  const auto& live = Renderer::Live();
  for (size_t i = 0; i < live.size(); ++i) {
    const Renderer* r = live[i];
    if (!r->mesh || r->materials.empty() || &r->gameObject().world() != &world) continue;
    Bounds b = r->worldBounds();
    if (!frustum.Intersects(b)) {
      ++stats.culled;
      continue;
    }
    ++stats.visible;
    // Depth along the view direction, not straight-line distance: a centre 3 to the side and 4
    // ahead gives 4, not 5.
    float dist = glm::dot(b.center() - v.position, v.forward);
    const Mesh& mesh = *r->mesh;
    for (uint32_t s = 0; s < mesh.subMeshes.size(); ++s) {
      // A sub-mesh past the material list reuses the last material.
      const Material* m = r->materials[std::min<size_t>(s, r->materials.size() - 1)].get();
      if (!m || mesh.subMeshes[s].indexCount == 0 || m->shading == Shading::Sky) continue;
      Item item{r, m, &mesh, s, dist};
      (m->shading == Shading::Transparent ? transparent : opaque).push_back(item);
    }
  }
  // The pointer order itself means nothing; it only brings equal materials and meshes together so
  // that drawList can skip repeated setup.
  std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
    return a.material != b.material ? a.material < b.material : a.mesh < b.mesh;
  });
  // Farthest first, because blending must lay nearer surfaces over those behind them.
  std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

// Uploads the transforms of one renderer to the program in use, for both the lit and the shadow
// program. The shadow pass sends -1 for normalMatrix, which also saves the matrix inverse.
void FrameRenderer::Impl::SetObject(GLint model, GLint normalMatrix, GLint parts, GLint skinned, const Renderer& r) {
  const glm::mat4& m = r.transform().localToWorld();
  auto* sk = dynamic_cast<const SkinnedMeshRenderer*>(&r);
  if (sk && !sk->parts.empty()) {
    // Parts past kMaxParts are not uploaded, as the array has no room for them.
    size_t n = std::min<size_t>(sk->parts.size(), kMaxParts);
    for (size_t k = 0; k < n; ++k) {
      Transform* t = sk->parts[k].get();
      // An empty part slot falls back to the renderer's own transform.
      partMatrices[k] = t ? t->localToWorld() : m;
    }
    glUniformMatrix4fv(parts, static_cast<GLsizei>(n), GL_FALSE, glm::value_ptr(partMatrices[0]));
    glUniform1i(skinned, 1);
    return;
  }
  // Uniforms keep their value between draws, so the flag must be cleared after a skinned object.
  glUniform1i(skinned, 0);
  glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(m));
  if (normalMatrix >= 0) {
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale: a scale
    // of (2, 1, 1) becomes (0.5, 1, 1). A zero scale on an axis has no inverse.
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, glm::value_ptr(n));
  }
}

// Needs the lit program in use, since the uploads go to whichever program is current.
void FrameRenderer::Impl::SetMaterial(const Material& m) {
  glUniform4fv(L.color, 1, glm::value_ptr(m.color));
  glm::vec3 e = m.emissive() ? m.emissionColor : glm::vec3(0);
  glUniform3fv(L.emission, 1, glm::value_ptr(e));
  glUniform1f(L.smooth, m.smoothness);
  glUniform1i(L.unlit, m.shading == Shading::Unlit ? 1 : 0);
  glm::vec4 uv(m.mainTextureScale, m.mainTextureOffset);
  glUniform4fv(L.uvTransform, 1, glm::value_ptr(uv));
  // Unit 0 is selected before TextureId runs, because an upload there binds to the active unit and
  // would otherwise displace the shadow map on unit 1.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m.mainTexture ? res.TextureId(*m.mainTexture) : res.WhiteTexture());
}

// Draws depth as seen from the sun into the shadow map and returns the matrix from world space to
// its 0..1 coordinates. It leaves its own viewport set, so the caller must set the window's again.
glm::mat4 FrameRenderer::Impl::ShadowPass(const World& world, const View& v, const Sun& sun) {
  // With shadowDistance 100 and a far clip of 1000, radius is 50: the box is 100 wide, centred 40
  // ahead of the camera, and a texel covers about 0.098.
  float radius = std::min(RenderSettings::shadowDistance, v.farClip) * 0.5f;
  glm::vec3 focus = v.position + v.forward * radius * 0.8f;
  // An up vector nearly parallel to the sun's direction would make the look-at axes collapse, so a
  // steep sun uses Z instead.
  glm::vec3 up = std::abs(sun.direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // The eye stays at the origin, so this matrix only rotates. The texel grid then holds still in
  // the world while the camera moves, which the snapping below depends on.
  glm::mat4 lightView = glm::lookAtLH(glm::vec3(0), sun.direction, up);
  glm::vec3 f = glm::vec3(lightView * glm::vec4(focus, 1));
  // Snap to whole texels so the shadows do not crawl as the camera moves.
  float texel = 2 * radius / kShadowSize;
  shadowTexelWorld = texel;
  f.x = std::floor(f.x / texel) * texel;
  f.y = std::floor(f.y / texel) * texel;
  // The box reaches three radii to either side of the focus along the light, so casters well
  // outside the lit area towards the sun still land in the map.
  float depth = radius * 3;
  glm::mat4 proj = glm::orthoLH_NO(f.x - radius, f.x + radius, f.y - radius, f.y + radius, f.z - depth, f.z + depth);
  glm::mat4 lightViewProj = proj * lightView;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glViewport(0, 0, kShadowSize, kShadowSize);
  // Clearing depth works only while depth writes are on, which is why the passes that turn them
  // off turn them on again.
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth slightly away from the light, so that surfaces do not shadow
  // themselves.
  glPolygonOffset(2.0f, 4.0f);
  // Both sides are drawn, so open or one-sided meshes cast a shadow whichever way they face.
  glDisable(GL_CULL_FACE);
  shadow.Use();
  glUniformMatrix4fv(shadowViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
  Frustum frustum(lightViewProj);
  // Walks all live renderers rather than the gathered lists, because an object off screen can
  // still throw its shadow into view.
  const auto& live = Renderer::Live();
  for (size_t i = 0; i < live.size(); ++i) {
    const Renderer* r = live[i];
    if (!r->castShadows || !r->mesh || r->mesh->indices.empty() || &r->gameObject().world() != &world) continue;
    // The first material alone decides whether the whole mesh casts.
    if (r->materials.empty() || !r->materials[0] || r->materials[0]->shading != Shading::Lit) continue;
    if (!frustum.Intersects(r->worldBounds())) continue;
    SetObject(shadowModel, -1, shadowParts, shadowSkinned, *r);
    res.BindMesh(*r->mesh);
    // Every sub-mesh at once: the shadow does not care about materials.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r->mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += static_cast<long>(r->mesh->triangleCount());
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Maps clip range to texture range: -1 becomes 0 and 1 becomes 1, for depth as well.
  glm::mat4 bias = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
  return bias * lightViewProj;
}

// Draws the opaque list and then the transparent one with the lit program. Gather must have filled
// both lists, and the shadow map must be ready if the sun casts shadows.
void FrameRenderer::Impl::OpaquePass(const World& world, const View& v, const Sun& sun, const glm::mat4& shadowMatrix) {
  lit.Use();
  glUniformMatrix4fv(L.viewProj, 1, GL_FALSE, glm::value_ptr(v.viewProj));
  glUniformMatrix4fv(L.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
  glUniform3fv(L.sunDir, 1, glm::value_ptr(sun.direction));
  glUniform3fv(L.sunColor, 1, glm::value_ptr(sun.color));
  glUniform3fv(L.ambSky, 1, glm::value_ptr(env.ambientSky));
  glUniform3fv(L.ambGround, 1, glm::value_ptr(env.ambientGround));
  glUniform3fv(L.camPos, 1, glm::value_ptr(v.position));
  glUniform4fv(L.fog, 1, glm::value_ptr(env.fog));
  glUniform3fv(L.fogColor, 1, glm::value_ptr(env.fogColor));
  glUniform1i(L.tex, 0);
  glUniform1i(L.shadowMap, 1);
  glUniform1f(L.shadowOn, sun.present && sun.shadows ? 1.f : 0.f);
  glUniform1f(L.shadowTexel, 1.0f / kShadowSize);
  glUniform1f(L.shadowBias, shadowTexelWorld * 1.5f);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTex);

  // The lamps nearest the camera light the frame.
  struct Lamp {
    const Light* light;
    float score;
  };
  std::vector<Lamp> lamps;
  for (size_t i = 0; i < Light::Live().size(); ++i) {
    const Light* l = Light::Live()[i];
    if (l->type == Light::Type::Directional || l->intensity <= 0 || &l->gameObject().world() != &world) continue;
    // Distance to the edge of the lamp's reach, so a wide lamp can beat a closer small one: 10
    // away with range 8 scores 2, while 6 away with range 1 scores 5. A negative score means the
    // camera is within range.
    lamps.push_back({l, glm::distance(l->transform().position(), v.position) - l->range});
  }
  std::sort(lamps.begin(), lamps.end(), [](const Lamp& a, const Lamp& b) { return a.score < b.score; });
  int n = static_cast<int>(std::min<size_t>(lamps.size(), kMaxLamps));
  // Zero-filled because the full arrays are uploaded below; only the first n entries hold lamps.
  std::array<glm::vec4, kMaxLamps> pos{}, col{}, dir{};
  for (int i = 0; i < n; ++i) {
    const Light& l = *lamps[i].light;
    pos[i] = glm::vec4(l.transform().position(), std::max(l.range, 0.01f));
    col[i] = glm::vec4(glm::vec3(l.color) * l.intensity, 0);
    // A 60 degree spot stores cos 30, about 0.866. No cosine is below -1, so -2 stands for a lamp
    // without a cone.
    float cutoff = l.type == Light::Type::Spot ? std::cos(glm::radians(l.spotAngle * 0.5f)) : -2.0f;
    dir[i] = glm::vec4(glm::normalize(l.transform().forward()), cutoff);
  }
  glUniform1i(L.lampCount, n);
  glUniform4fv(L.lampPos, kMaxLamps, glm::value_ptr(pos[0]));
  glUniform4fv(L.lampColor, kMaxLamps, glm::value_ptr(col[0]));
  glUniform4fv(L.lampDir, kMaxLamps, glm::value_ptr(dir[0]));

  // Skips setup that the previous item already made. The three trackers start null for each list,
  // so the first item sets everything.
  auto drawList = [&](const std::vector<Item>& items) {
    const Material* curMat = nullptr;
    const Renderer* curR = nullptr;
    const Mesh* curMesh = nullptr;
    for (const Item& it : items) {
      if (it.material != curMat) SetMaterial(*(curMat = it.material));
      if (it.renderer != curR) SetObject(L.model, L.normalMatrix, L.parts, L.skinned, *(curR = it.renderer));
      if (it.mesh != curMesh) res.BindMesh(*(curMesh = it.mesh));
      const SubMesh& sm = it.mesh->subMeshes[it.subMesh];
      // With an element buffer bound, the last argument is a byte offset into it: firstIndex 300
      // becomes 1200.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(sm.firstIndex) * sizeof(uint32_t)));
      ++stats.drawCalls;
      stats.triangles += sm.indexCount / 3;
    }
  };
  drawList(opaque);
  if (!transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by opaque ones but write no depth, so they cannot cut
    // out what is drawn after them.
    glDepthMask(GL_FALSE);
    drawList(transparent);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
}

// Covers the background with a single triangle that has no vertex buffer. It runs after the opaque
// pass, so the depth test rejects the pixels already covered.
void FrameRenderer::Impl::SkyPass(const View& v, const Sun& sun) {
  const Material* skyMat = RenderSettings::skybox.get();
  if (!skyMat || skyMat->shading != Shading::Sky) return;
  sky.Use();
  glm::mat4 inv = glm::inverse(v.viewProj);
  glUniformMatrix4fv(sky.Loc("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
  // A directional light in the world overrides the direction stored in the sky material.
  glm::vec3 dir = sun.present ? sun.direction : glm::normalize(skyMat->sky.sunDirection);
  glUniform3fv(sky.Loc("uSunDir"), 1, glm::value_ptr(dir));
  glm::vec3 sc = skyMat->sky.sunColor * 1.5f;
  glUniform3fv(sky.Loc("uSunColor"), 1, glm::value_ptr(sc));
  glUniform1f(sky.Loc("uSunSize"), skyMat->sky.sunSize);
  glUniform4fv(sky.Loc("uFog"), 1, glm::value_ptr(env.fog));
  glUniform3fv(sky.Loc("uFogColor"), 1, glm::value_ptr(env.fogColor));
  glUniform1i(sky.Loc("uSky"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_CUBE_MAP, res.SkyCube(*skyMat));
  // The depth buffer was cleared to 1, so a fragment at the far plane passes LEQUAL but would fail
  // LESS.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

// Draws a batch with whatever program, texture and blending the caller has set. Its vertices must
// come in fours, one group per quad.
void FrameRenderer::Impl::DrawBillboards(const BillboardBatch& batch) {
  size_t quads = batch.quadCount();
  if (quads == 0) return;
  glBindVertexArray(bbVao);
  if (quads > quadCapacity) {
    // Growth at least doubles, so rebuilds stay rare: from 100, a need of 120 gives 200 and a need
    // of 500 gives 500.
    quadCapacity = std::max(quads, quadCapacity * 2);
    std::vector<uint32_t> idx;
    idx.reserve(quadCapacity * 6);
    // Two triangles per quad sharing a diagonal; quad 1 yields 4, 5, 6, 4, 6, 7.
    for (uint32_t q = 0; q < quadCapacity; ++q)
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
    // The element buffer binding belongs to the bound vertex array, so bbVao has to be bound
    // before this.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
  glBindBuffer(GL_ARRAY_BUFFER, bbVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(BillboardVertex)),
               batch.vertices.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  ++stats.drawCalls;
  stats.triangles += static_cast<long>(quads * 2);
}

// Collects the particles and trails of this world into two batches, one per blend mode, so that
// each mode costs at most one draw call. With both empty it returns before touching any GL state.
void FrameRenderer::Impl::EffectsPass(const World& world, const View& v) {
  alphaBatch.Clear();
  addBatch.Clear();
  for (size_t i = 0; i < ParticleSystem::Live().size(); ++i) {
    const ParticleSystem* ps = ParticleSystem::Live()[i];
    if (ps->particleCount() == 0 || &ps->gameObject().world() != &world) continue;
    AppendParticles(*ps, v.position, v.right, v.up, ps->blend == ParticleSystem::Blend::Additive ? addBatch : alphaBatch);
  }
  float now = Time::time();
  for (size_t i = 0; i < TrailRenderer::Live().size(); ++i) {
    const TrailRenderer* t = TrailRenderer::Live()[i];
    if (&t->gameObject().world() != &world) continue;
    AppendTrail(*t, v.position, now, t->additive ? addBatch : alphaBatch);
  }
  if (alphaBatch.quadCount() == 0 && addBatch.quadCount() == 0) return;
  particle.Use();
  glUniformMatrix4fv(particle.Loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(v.viewProj));
  glUniform4fv(particle.Loc("uFog"), 1, glm::value_ptr(env.fog));
  glUniform3fv(particle.Loc("uFogColor"), 1, glm::value_ptr(env.fogColor));
  glUniform3fv(particle.Loc("uCamPos"), 1, glm::value_ptr(v.position));
  glUniform1i(particle.Loc("uTex"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, puffTex);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glUniform1i(particle.Loc("uAdditive"), 0);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawBillboards(alphaBatch);
  glUniform1i(particle.Loc("uAdditive"), 1);
  // Additive light is a sum, so the order of quads within this batch does not change the picture.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  DrawBillboards(addBatch);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Renders one camera over what earlier cameras left. The order is fixed: sun and gathering first,
// the shadow map next because the lit pass samples it, then the visible passes.
void FrameRenderer::Impl::DrawCamera(const World& world, const Camera& cam, bool first, int width, int height) {
  View v;
  v.view = cam.viewMatrix();
  v.proj = cam.projectionMatrix();
  v.viewProj = v.proj * v.view;
  const Transform& t = cam.transform();
  v.position = t.position();
  v.right = t.right();
  v.up = t.up();
  v.forward = t.forward();
  v.farClip = cam.farClipPlane;

  Sun sun = FindSun(world);
  Gather(world, v);
  glm::mat4 shadowMatrix(0);
  if (sun.present && sun.shadows) shadowMatrix = ShadowPass(world, v, sun);

  // Must follow ShadowPass, which leaves the viewport at the size of the shadow map.
  glViewport(0, 0, width, height);
  bool drawSky = cam.clearFlags == Camera::Clear::Skybox && RenderSettings::skybox &&
                 RenderSettings::skybox->shading == Shading::Sky;
  GLbitfield clear = GL_DEPTH_BUFFER_BIT;
  // SolidColor clears the colour for any camera, Skybox only for the first, and Depth for none.
  if (cam.clearFlags == Camera::Clear::SolidColor || (first && cam.clearFlags == Camera::Clear::Skybox)) {
    glm::vec4 c = cam.backgroundColor;
    if (drawSky) c = glm::vec4(RenderSettings::skybox->sky.horizon, 1);
    glClearColor(c.r, c.g, c.b, 1);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  glClear(clear);
  // Opaque first, then the sky only where nothing was drawn: the software
  // renderer shades each sky pixel once at most.
  OpaquePass(world, v, sun, shadowMatrix);
  if (drawSky) SkyPass(v, sun);
  EffectsPass(world, v);
}

std::unique_ptr<FrameRenderer> FrameRenderer::Create(bool gles, std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->gles = gles;
  if (!impl->Build(error)) return nullptr;
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<FrameRenderer>(new FrameRenderer(std::move(impl)));
}

FrameRenderer::FrameRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
FrameRenderer::~FrameRenderer() = default;

const FrameStats& FrameRenderer::stats() const { return impl_->stats; }

// Sets the GL state it depends on anew for each frame, so changes made elsewhere in between do not
// leak in.
void FrameRenderer::Draw(const World& world, int width, int height) {
  Impl& d = *impl_;
  d.stats = {};
  d.env = CurrentEnvironment();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The world is left-handed, so faces wound counter-clockwise in its maths
  // appear clockwise on screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  std::vector<const Camera*> cams;
  for (size_t i = 0; i < Camera::Live().size(); ++i)
    if (&Camera::Live()[i]->gameObject().world() == &world) cams.push_back(Camera::Live()[i]);
  // A stable sort keeps cameras of equal depth in the order of the live list, so they do not swap
  // from frame to frame.
  std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // With no camera the window is cleared to black, and the interface is still drawn over it.
  if (cams.empty()) {
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (size_t i = 0; i < cams.size(); ++i) d.DrawCamera(world, *cams[i], i == 0, width, height);
  d.stats.drawCalls += d.ui.Draw(world, d.res, width, height);
  // Unbound so that a later element buffer bind cannot alter the vertex array used last.
  glBindVertexArray(0);
}

std::vector<uint8_t> FrameRenderer::ReadPixels(int width, int height) const {
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  std::vector<uint8_t> out(rows.size());
  size_t stride = static_cast<size_t>(width) * 4;
  // GL returns the bottom row first; with height 3, output row 0 comes from row 2.
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride, out.data() + static_cast<size_t>(y) * stride);
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;  // the window's alpha means nothing in a picture
  return out;
}

}  // namespace ss::gl
