// A frame of the city at 1280 x 720 on whatever GL the machine has (under a
// virtual X server, Mesa's software renderer): the engine's whole frame
// (world step, culling, sorting, the sun's shadow map, the lit pass, the sky,
// the UI pass) beside a bare GL loop issuing exactly the same draw calls of
// the same merged meshes with the same shaders and no engine work at all.
// The ratio is the price of the engine over GL. For scale, a third run draws
// the city's 300-odd objects one call each, as it would without batching.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "bench/ratio_reporter.h"
#include "content/look/city.h"
#include "content/look/environments.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl/program.h"
#include "platform/render/gl/shaders.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sky_bake.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"
#include "tests/support/xvfb.h"

namespace {

// DrawBare sets its viewport from these, while SetUp opens the window at the default size of
// WindowConfig. The two must agree, or the sides fill different numbers of pixels; SetUp prints
// the real size.
constexpr int kWidth = 1280, kHeight = 720;

// What the bare loop draws: a mesh in its own buffers with its materials.
struct BareMesh {
  // colors and textures run parallel to subs, one entry for each submesh. indexCount covers the
  // whole mesh, for the shadow pass, which ignores materials.
  GLuint vao = 0, vbo = 0, ibo = 0;
  std::vector<ss::SubMesh> subs;
  std::vector<glm::vec4> colors;
  std::vector<GLuint> textures;
  glm::mat4 model{1};
  GLsizei indexCount = 0;
};

// State that SetUp fills and the benchmarks share; they receive nothing but their
// benchmark::State, so they reach it through g. ok turns true as the last act of SetUp, and while
// it is false the benchmarks skip themselves.
struct Bench {
  std::unique_ptr<sstest::Xvfb> xvfb;
  std::unique_ptr<ss::Window> window;
  std::unique_ptr<ss::World> world;    // the city, merged, with camera and sun
  std::unique_ptr<ss::World> loose;    // the same city, not merged: only its meshes are used
  std::vector<BareMesh> batched, unbatched;
  ss::gl::Program lit, shadow, sky;
  GLuint shadowFbo = 0, shadowTex = 0, skyCube = 0, emptyVao = 0, white = 0;
  glm::mat4 viewProj{1}, lightViewProj{1};
  glm::vec3 camPos{0}, sunDir{0, -1, 0}, sunColor{1};
  float shadowTexelWorld = 0;
  int objects = 0;
  bool ok = false;
};

Bench* g = nullptr;

GLuint Upload(const ss::Texture& t) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return id;
}

// Copies a renderer's mesh into fresh GL buffers and notes its model matrix and materials as they
// are now; later moves are not seen. The renderer needs a mesh, which Collect checks, and at least
// one material, and g->white must exist already.
BareMesh Bare(const ss::MeshRenderer& r) {
  // Uploaded textures by address, kept across calls, so meshes that share a texture share one GL
  // copy, even between the two worlds. An address identifies its texture just as long as that
  // texture stays alive.
  static std::vector<std::pair<const ss::Texture*, GLuint>> textures;
  BareMesh b;
  const ss::Mesh& m = *r.mesh;
  glGenVertexArrays(1, &b.vao);
  glGenBuffers(1, &b.vbo);
  glGenBuffers(1, &b.ibo);
  // The vertex array records the index buffer and the attribute pointers set while it is bound. So
  // it comes first here, and DrawBare later has no other buffer of the mesh to bind.
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(ss::Vertex)), m.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * 4), m.indices.data(), GL_STATIC_DRAW);
  auto stride = static_cast<GLsizei>(sizeof(ss::Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ss::Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ss::Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ss::Vertex, uv)));
  glEnableVertexAttribArray(3);
  // Normalised, so a byte of 255 reaches the shader as 1.0. The part number below is not: 3
  // arrives as 3.0.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ss::Vertex, color)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_UNSIGNED_INT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ss::Vertex, part)));
  b.subs = m.subMeshes;
  b.indexCount = static_cast<GLsizei>(m.indices.size());
  b.model = r.transform().localToWorld();
  for (size_t s = 0; s < m.subMeshes.size(); ++s) {
    // Submeshes past the end of the material list take the last one: with two materials, three
    // submeshes use 0, 1, 1.
    const auto& mat = r.materials[std::min(s, r.materials.size() - 1)];
    b.colors.push_back(mat->color);
    GLuint tex = g->white;
    if (mat->mainTexture) {
      // 0 stands for not found, as glGenTextures never hands it out as a name.
      tex = 0;
      for (auto& [t, id] : textures)
        if (t == mat->mainTexture.get()) tex = id;
      if (!tex) textures.emplace_back(mat->mainTexture.get(), tex = Upload(*mat->mainTexture));
    }
    b.textures.push_back(tex);
  }
  return b;
}

std::vector<BareMesh> Collect(const ss::World& w) {
  std::vector<BareMesh> out;
  for (size_t i = 0; i < ss::Renderer::Live().size(); ++i) {
    // Live is not limited to one world, and by the second call both cities exist, hence the test
    // of the world's address.
    const auto* r = dynamic_cast<const ss::MeshRenderer*>(ss::Renderer::Live()[i]);
    if (r && r->mesh && &r->gameObject().world() == &w) out.push_back(Bare(*r));
  }
  return out;
}

// The same passes as the engine's frame, with every uniform that does not
// change set once, and nothing decided per frame.
void DrawBare(const std::vector<BareMesh>& meshes) {
  // Relies on SetUpBare for the constant uniforms. It neither enables the depth test nor sets the
  // polygon offset amounts, so those are as the context holds them.
  Bench& b = *g;
  glBindFramebuffer(GL_FRAMEBUFFER, b.shadowFbo);
  glViewport(0, 0, 1024, 1024);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  b.shadow.Use();
  GLint sm = b.shadow.Loc("uModel");
  for (const BareMesh& m : meshes) {
    glUniformMatrix4fv(sm, 1, GL_FALSE, glm::value_ptr(m.model));
    glBindVertexArray(m.vao);
    // Depth needs no material, so all submeshes go in one call, where the lit pass makes one for
    // each submesh that has indices.
    glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, kWidth, kHeight);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  b.lit.Use();
  GLint model = b.lit.Loc("uModel"), color = b.lit.Loc("uColor");
  // Unit 1 is where SetUpBare pointed uShadowMap. Going back to unit 0 afterwards keeps the
  // texture binds in the loop from replacing the shadow map.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, b.shadowTex);
  glActiveTexture(GL_TEXTURE0);
  for (const BareMesh& m : meshes) {
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(m.model));
    glBindVertexArray(m.vao);
    for (size_t s = 0; s < m.subs.size(); ++s) {
      if (!m.subs[s].indexCount) continue;
      glUniform4fv(color, 1, glm::value_ptr(m.colors[s]));
      glBindTexture(GL_TEXTURE_2D, m.textures[s]);
      // The last argument is a byte offset into the bound index buffer, not a real pointer:
      // firstIndex 36 becomes 144.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m.subs[s].indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(m.subs[s].firstIndex) * 4));
    }
  }
  b.sky.Use();
  glBindTexture(GL_TEXTURE_CUBE_MAP, b.skyCube);
  // The depth buffer was cleared to 1, and LESS would refuse a fragment at exactly that depth;
  // LEQUAL lets it through where no mesh was drawn.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // The triangle reads no attributes, yet a core profile still demands a bound vertex array.
  glBindVertexArray(b.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // glClear obeys the depth mask, so leaving it off would keep the next frame's clears from
  // resetting depth.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

// Runs after SetUp has stored the matrices, sun and camera position, which are written into
// uniforms here, and before Collect, whose meshes may need the white texture.
void SetUpBare() {
  Bench& b = *g;
  std::string error;
  b.lit.Build(ss::gl::kLitVertex, ss::gl::kLitFragment, b.window->gles(), error);
  b.shadow.Build(ss::gl::kShadowVertex, ss::gl::kShadowFragment, b.window->gles(), error);
  b.sky.Build(ss::gl::kSkyVertex, ss::gl::kSkyFragment, b.window->gles(), error);
  if (!error.empty()) std::fprintf(stderr, "bare shaders: %s\n", error.c_str());
  glGenTextures(1, &b.white);
  glBindTexture(GL_TEXTURE_2D, b.white);
  uint32_t px = 0xffffffffu;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glGenTextures(1, &b.shadowTex);
  glBindTexture(GL_TEXTURE_2D, b.shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1024, 1024, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Linear filtering together with the compare mode makes a shadow lookup return a blend of depth
  // tests, between 0 and 1, not a blended depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glGenFramebuffers(1, &b.shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, b.shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, b.shadowTex, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGenVertexArrays(1, &b.emptyVao);
  const ss::Material& skyMat = *ss::RenderSettings::skybox;
  auto faces = ss::BakeSky(skyMat.sky, 192);
  glGenTextures(1, &b.skyCube);
  glBindTexture(GL_TEXTURE_CUBE_MAP, b.skyCube);
  for (int f = 0; f < 6; ++f)
    glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA8, 192, 192, 0, GL_RGBA, GL_UNSIGNED_BYTE, faces[f].data());
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);

  // Every uniform the frame keeps: set once.
  b.shadow.Use();
  // glUniform calls act on the program in use, so each group has to follow its own Use.
  glUniformMatrix4fv(b.shadow.Loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(b.lightViewProj));
  glUniform1i(b.shadow.Loc("uSkinned"), 0);
  b.lit.Use();
  // Maps clip space, -1 to 1, onto texture space, 0 to 1: -1 becomes 0 and 0 becomes 0.5.
  glm::mat4 bias = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
  glm::mat4 shadowMatrix = bias * b.lightViewProj;
  glUniformMatrix4fv(b.lit.Loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(b.viewProj));
  glUniformMatrix4fv(b.lit.Loc("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
  glm::mat3 identity(1);
  glUniformMatrix3fv(b.lit.Loc("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(identity));
  glUniform4f(b.lit.Loc("uUvTransform"), 1, 1, 0, 0);
  glUniform3fv(b.lit.Loc("uSunDir"), 1, glm::value_ptr(b.sunDir));
  glUniform3fv(b.lit.Loc("uSunColor"), 1, glm::value_ptr(b.sunColor));
  glUniform3f(b.lit.Loc("uAmbSky"), 0.4f, 0.5f, 0.6f);
  glUniform3f(b.lit.Loc("uAmbGround"), 0.3f, 0.3f, 0.3f);
  glUniform3fv(b.lit.Loc("uCamPos"), 1, glm::value_ptr(b.camPos));
  glUniform1f(b.lit.Loc("uSmooth"), 0.3f);
  glUniform1i(b.lit.Loc("uShadowMap"), 1);
  glUniform1f(b.lit.Loc("uShadowOn"), 1);
  glUniform1f(b.lit.Loc("uShadowTexel"), 1.0f / 1024);
  // With the view chosen in SetUp a texel is 1500 / 1024, about 1.46 units, which makes the bias
  // about 2.2.
  glUniform1f(b.lit.Loc("uShadowBias"), b.shadowTexelWorld * 1.5f);
  glUniform4f(b.lit.Loc("uFog"), 120, 650, 1, 0);
  glUniform3f(b.lit.Loc("uFogColor"), 0.7f, 0.8f, 0.9f);
  b.sky.Use();
  glm::mat4 inv = glm::inverse(b.viewProj);
  glUniformMatrix4fv(b.sky.Loc("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3fv(b.sky.Loc("uSunDir"), 1, glm::value_ptr(b.sunDir));
  glUniform3fv(b.sky.Loc("uSunColor"), 1, glm::value_ptr(b.sunColor));
  glUniform1f(b.sky.Loc("uSunSize"), 0.04f);
  glUniform4f(b.sky.Loc("uFog"), 120, 650, 1, 0);
}

// Builds what the benchmarks share. Each failure prints its reason and returns early with ok still
// false, so main can go on and let the benchmarks report the skip.
bool SetUp() {
  g = new Bench;
  Bench& b = *g;
  if (!std::getenv("DISPLAY")) {
    b.xvfb = std::make_unique<sstest::Xvfb>();
    if (b.xvfb->display().empty()) {
      std::fprintf(stderr, "render_bench: no display and no Xvfb\n");
      return false;
    }
    setenv("DISPLAY", b.xvfb->display().c_str(), 1);
  }
  ss::WindowConfig wc;
  // Waiting for the display's refresh would cap the frame rate and hide the cost being measured.
  wc.vsync = false;
  std::string error;
  b.window = ss::Window::Open(wc, error);
  if (!b.window) {
    std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return false;
  }
  std::printf("render_bench: %s, %dx%d\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), b.window->drawableWidth(),
              b.window->drawableHeight());

  // A city of 8 x 7 blocks: a little over 300 objects before merging.
  b.world = std::make_unique<ss::World>();
  look::CityOptions o;
  o.blocksX = 8;
  o.blocksZ = 7;
  // BuildCity is handed no world; this code counts on the city landing in the one made just
  // before, here and again for loose.
  look::City city = look::BuildCity(o);
  b.objects = city.objects;
  auto* sun = b.world->CreateObject("Sun")->AddComponent<ss::Light>();
  look::ApplyEnvironment(look::kDay, sun);
  // High over the city so the whole of it is on screen: neither side can
  // skip a draw the other makes, and the shadow map takes every caster.
  ss::RenderSettings::shadowDistance = 2000;
  ss::GameObject* cam = b.world->CreateObject("Camera");
  cam->tag = "MainCamera";
  auto* c = cam->AddComponent<ss::Camera>();
  // Less than shadowDistance, so this is the limit that sizes the light box below: radius = 750,
  // with its focus 600 units ahead of the camera.
  c->farClipPlane = 1500;
  cam->transform().SetPosition({0, 260, -330});
  cam->transform().LookAt({0, 0, -20});
  ss::RenderSystem& rs = ss::EnsureRenderSystem(*b.world);
  if (!rs.AttachGl(b.window->gles(), error)) {
    std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return false;
  }
  for (int i = 0; i < 5; ++i) b.world->Step(1.0 / 60);  // uploads and the sky bake
  glFinish();
  b.viewProj = c->projectionMatrix() * c->viewMatrix();
  b.camPos = cam->transform().position();
  b.sunDir = glm::normalize(sun->transform().forward());
  b.sunColor = glm::vec3(sun->color) * sun->intensity;
  // The engine's light box for this view, so both shadow maps match.
  float radius = std::min(ss::RenderSettings::shadowDistance, c->farClipPlane) * 0.5f;
  glm::vec3 focus = b.camPos + cam->transform().forward() * radius * 0.8f;
  // The eye is at the origin, so this just turns the world into the sun's frame. A sunDir parallel
  // to the up vector would make the matrix degenerate.
  glm::mat4 lv = glm::lookAtLH(glm::vec3(0), b.sunDir, glm::vec3(0, 1, 0));
  glm::vec3 f = glm::vec3(lv * glm::vec4(focus, 1));
  b.shadowTexelWorld = 2 * radius / 1024;
  // Sideways the box reaches 750 units from the focus, but 2250 along the light, so casters far up
  // toward the sun are kept. The NO variant gives depths of -1 to 1, as the bias in SetUpBare
  // assumes.
  b.lightViewProj = glm::orthoLH_NO(f.x - radius, f.x + radius, f.y - radius, f.y + radius, f.z - radius * 3, f.z + radius * 3) * lv;

  SetUpBare();
  b.batched = Collect(*b.world);
  b.loose = std::make_unique<ss::World>();
  o.batch = false;
  look::BuildCity(o);
  b.unbatched = Collect(*b.loose);
  const ss::gl::FrameStats* st = rs.stats();
  std::printf("render_bench: %d objects merged into %zu meshes; engine frame: %d draw calls, %ld triangles, %d culled\n",
              b.objects, b.batched.size(), st->drawCalls, st->triangles, st->culled);
  b.ok = true;
  return true;
}

// glFinish waits for the drawing itself; without it the time could cover little more than the
// queueing of commands. The other frame benchmarks call it for the same reason.
void BM_EngineFrame(benchmark::State& state) {
  if (!g->ok) return state.SkipWithError("no GL");
  for (auto _ : state) {
    g->world->Step(1.0 / 60);
    glFinish();
  }
}

void BM_BareGl(benchmark::State& state) {
  if (!g->ok) return state.SkipWithError("no GL");
  for (auto _ : state) {
    DrawBare(g->batched);
    glFinish();
  }
}

void BM_BareGlOneCallPerObject(benchmark::State& state) {
  if (!g->ok) return state.SkipWithError("no GL");
  for (auto _ : state) {
    DrawBare(g->unbatched);
    glFinish();
  }
}

// A player's view instead: down a street at the height of a flying car,
// where culling drops what is behind. No bare twin: it is for the frame time.
void BM_EngineFrameStreetView(benchmark::State& state) {
  if (!g->ok) return state.SkipWithError("no GL");
  ss::Transform& cam = ss::Camera::main()->transform();
  // Camera and shadow distance are shared with BM_EngineFrame, which may run after this in the
  // interleaved order, so they are saved here and put back after the loop.
  glm::vec3 pos = cam.position();
  glm::quat rot = cam.rotation();
  float distance = ss::RenderSettings::shadowDistance;
  ss::RenderSettings::shadowDistance = 60;
  cam.SetPosition({6, 9, -150});
  cam.LookAt({6, 4, 0});
  for (auto _ : state) {
    g->world->Step(1.0 / 60);
    glFinish();
  }
  const ss::gl::FrameStats* st = ss::EnsureRenderSystem(*g->world).stats();
  state.counters["draws"] = st->drawCalls;
  state.counters["triangles"] = static_cast<double>(st->triangles);
  cam.SetPositionAndRotation(pos, rot);
  ss::RenderSettings::shadowDistance = distance;
}

// PrintRatio finds medians by function name, so renaming a benchmark here means renaming it in
// main too, or its ratio silently goes missing.
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EngineFrameStreetView)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BareGl)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BareGlOneCallPerObject)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  // The result can be ignored: the benchmarks test ok themselves, and with no medians recorded
  // PrintRatio prints nothing.
  SetUp();
  int rc = ss::bench::RunWithRatios(argc, argv,
                                    {{"city frame: engine / bare GL, same draws", {"BM_EngineFrame", "BM_BareGl"}},
                                     {"city frame: engine (merged) / bare GL one call per object",
                                      {"BM_EngineFrame", "BM_BareGlOneCallPerObject"}}});
  // GL goes before the window and its context, the window before its server.
  g->world.reset();
  g->loose.reset();
  g->window.reset();
  delete g;
  return rc;
}
