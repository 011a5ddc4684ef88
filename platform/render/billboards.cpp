/*
 * Turns particles and trails into quads of four vertices appended to the caller's batch, which is
 * not cleared here. Particles become either upright sprites turned by their spin or streaks drawn
 * out along their velocity; trails become a strip of quads, one per pair of neighbouring points.
 * Streaks and trails get their width direction from a cross product with the view line, and are
 * skipped where that product vanishes.
 */
#include "platform/render/billboards.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture.h"
#include "platform/render/trail_renderer.h"

namespace ss {

namespace {

// `ax` and `ay` are half extents, so the quad is twice as wide and high. Corners run round the
// outline, starting at -ax -ay.
void Quad(BillboardBatch& out, glm::vec3 c, glm::vec3 ax, glm::vec3 ay, uint32_t color) {
  out.vertices.push_back({c - ax - ay, {0, 0}, color});
  out.vertices.push_back({c + ax - ay, {1, 0}, color});
  out.vertices.push_back({c + ax + ay, {1, 1}, color});
  out.vertices.push_back({c - ax + ay, {0, 1}, color});
}

}  // namespace

void AppendParticles(const ParticleSystem& ps, glm::vec3 camPos, glm::vec3 camRight, glm::vec3 camUp, BillboardBatch& out) {
  bool local = ps.simulationSpace == ParticleSystem::Space::Local;
  const glm::mat4& m = ps.transform().localToWorld();
  for (const auto& p : ps.particles()) {
    float t = p.age / p.lifetime;
    glm::vec4 col = ps.colorOverLifetime.Evaluate(t);
    if (col.a <= 0.004f) continue;
    // Size runs linearly from 1 to endSizeScale times p.size: size 2, scale 3 and t 0.5 give a
    // half size of 2.
    float half = 0.5f * p.size * (1 + (ps.endSizeScale - 1) * t);
    glm::vec3 pos = local ? glm::vec3(m * glm::vec4(p.position, 1)) : p.position;
    // The w of 0 leaves out the translation, as a velocity must turn and scale with the object but
    // not shift with it.
    glm::vec3 vel = local ? glm::vec3(m * glm::vec4(p.velocity, 0)) : p.velocity;
    uint32_t c = Texture::Pack(col);
    float speed = glm::length(vel);
    if (ps.stretch > 0 && speed > 1e-4f) {
      glm::vec3 along = vel / speed;
      glm::vec3 side = glm::cross(along, pos - camPos);
      float sl = glm::length(side);
      // Moving straight along the view line leaves no width direction, and dividing by this length
      // would blow up.
      if (sl < 1e-5f) continue;
      // Half size 0.5, speed 4 and stretch 0.25 give a half length of 0.5 + 0.5 = 1.
      Quad(out, pos, side / sl * half, along * (half + speed * ps.stretch * 0.5f), c);
    } else {
      float cs = std::cos(p.spin), sn = std::sin(p.spin);
      glm::vec3 r = (camRight * cs + camUp * sn) * half;
      glm::vec3 u = (camUp * cs - camRight * sn) * half;
      Quad(out, pos, r, u, c);
    }
  }
}

void AppendTrail(const TrailRenderer& trail, glm::vec3 camPos, float now, BillboardBatch& out) {
  const auto& pts = trail.points();
  // A segment needs two points, and time is the divisor of the age below.
  if (pts.size() < 2 || trail.time <= 0) return;
  // One quad per segment; each end takes its own age's width and colour.
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const auto& a = pts[i];
    const auto& b = pts[i + 1];
    glm::vec3 along = b.position - a.position;
    glm::vec3 side = glm::cross(along, (a.position + b.position) * 0.5f - camPos);
    float sl = glm::length(side);
    if (sl < 1e-6f) continue;
    side /= sl;
    auto end = [&](const TrailRenderer::Point& p, float& halfWidth) {
      // Clamped so that a point older than the trail's time keeps the end width and colour. Born 1
      // s ago with time 2 gives age 0.5; widths 1 to 0 then give a half width of 0.25.
      float age = std::clamp((now - p.born) / trail.time, 0.0f, 1.0f);
      halfWidth = 0.5f * (trail.startWidth + (trail.endWidth - trail.startWidth) * age);
      return Texture::Pack(trail.color.Evaluate(age));
    };
    float wa = 0, wb = 0;
    uint32_t ca = end(a, wa), cb = end(b, wb);
    // u runs across the trail's width while v stays at 0.5, so the texture's middle row shapes the
    // cross-section.
    out.vertices.push_back({a.position - side * wa, {0, 0.5f}, ca});
    out.vertices.push_back({b.position - side * wb, {0, 0.5f}, cb});
    out.vertices.push_back({b.position + side * wb, {1, 0.5f}, cb});
    out.vertices.push_back({a.position + side * wa, {1, 0.5f}, ca});
  }
}

}  // namespace ss
