/*
 * Paints a fixed set of icons in code and packs them into one texture. Definitions pairs a name
 * with a paint function, which combines shape distances (negative inside, positive outside) and
 * hands them to a Painter that stacks coloured layers. On first use the Atlas constructor samples
 * these functions per pixel, writes the texture and makes a Sprite for each icon; Icon, IconNames,
 * UiAtlas and WhiteUv then read from that one instance. Within a paint function, min joins shapes,
 * max intersects them and Cut subtracts.
 */
#include "platform/ui/icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include <glm/gtc/constants.hpp>

#include "platform/render/texture.h"

namespace ss {

namespace {

// Signed distances in the icon's own square, -1..1 with y up.
float Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }
// h is half the size. The first term measures outside, the second is negative inside: with h = (1,
// 1), the point (2, 0) gives 1 and the centre gives -1.
float Box(glm::vec2 p, glm::vec2 c, glm::vec2 h) {
  glm::vec2 d = glm::abs(p - c) - h;
  return glm::length(glm::max(d, 0.0f)) + std::min(std::max(d.x, d.y), 0.0f);
}
// Shrinks the box by r and swells it back, so the outer size stays h. r must not exceed either
// half size.
float RoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 h, float r) { return Box(p, c, h - r) - r; }
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
  glm::vec2 pa = p - a, ba = b - a;
  // Clamping the projection to 0..1 gives round ends. a and b must differ, or this divides by
  // zero.
  float t = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * t) - r;
}
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    glm::vec2 e = v[j] - v[i], w = p - v[i];
    glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    // Flips the sign for each edge crossed by a ray from p, so an odd count means inside.
    // Accepting both edge directions lets points be listed clockwise or anticlockwise.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
float Ring(glm::vec2 p, glm::vec2 c, float r, float w) { return std::abs(glm::length(p - c) - r) - w; }
float Cut(float a, float b) { return std::max(a, -b); }

// Turns the sample point anticlockwise, which makes the shape appear turned clockwise; hence the
// negative angles at callers that want the opposite.
glm::vec2 Rot(glm::vec2 p, float a) {
  float c = std::cos(a), s = std::sin(a);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

std::vector<glm::vec2> StarPoints(float outer, float inner) {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < 10; ++i) {
    float a = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.0f;
    float r = i % 2 == 0 ? outer : inner;
    pts.emplace_back(std::cos(a) * r, std::sin(a) * r);
  }
  return pts;
}

// An icon paints colour layers, each a shape's distance with a colour.
struct Painter {
  glm::vec4 out{0};
  float px;  // one pixel in icon units: the width of the anti-aliased edge
  // Call from back to front. Coverage is 0.5 on the outline, 1 half a pixel inside and 0 half a
  // pixel outside.
  void Layer(float d, glm::vec4 c) {
    // "Over" compositing with straight (not premultiplied) colour.
    float a = std::clamp(0.5f - d / px, 0.0f, 1.0f) * c.a;
    float outA = a + out.a * (1 - a);
    if (outA <= 0) return;
    out = glm::vec4((glm::vec3(c) * a + glm::vec3(out) * out.a * (1 - a)) / outA, outA);
  }
};

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kGold{1.0f, 0.78f, 0.18f, 1};
const glm::vec4 kGoldDark{0.80f, 0.50f, 0.06f, 1};
const glm::vec4 kGoldLight{1.0f, 0.92f, 0.55f, 1};

using IconFn = std::function<void(glm::vec2, Painter&)>;

struct IconDef {
  std::string name;
  int size;              // pixels
  glm::vec4 border;      // nine-slice border, pixels
  IconFn paint;
};

std::vector<IconDef> Definitions() {
  std::vector<IconDef> d;
  // The border must contain the corners: margin 0.03 plus radius 0.6 is 0.63 units, or 20.2 pixels
  // at 32 per unit, within 22.
  d.push_back({"panel", 64, {22, 22, 22, 22}, [](glm::vec2 p, Painter& q) { q.Layer(RoundBox(p, {0, 0}, {0.97f, 0.97f}, 0.6f), kWhite); }});
  d.push_back({"panel_outline", 64, {22, 22, 22, 22}, [](glm::vec2 p, Painter& q) {
                 float b = RoundBox(p, {0, 0}, {0.97f, 0.97f}, 0.6f);
                 // Keeps distances from -0.12 to 0, an outline 0.12 units (3.84 pixels) thick that
                 // stays within the panel's edge.
                 q.Layer(std::abs(b + 0.06f) - 0.06f, kWhite);
               }});
  d.push_back({"button", 64, {22, 22, 22, 22}, [](glm::vec2 p, Painter& q) {
                 float b = RoundBox(p, {0, 0}, {0.97f, 0.97f}, 0.6f);
                 // A lighter top half and a darker lip: a button that looks pressable.
                 q.Layer(b, {0.78f, 0.78f, 0.78f, 1});
                 // The face stops at y = -0.55 and is inset by 0.08, so the grey below shows as
                 // the lip.
                 q.Layer(std::max(b + 0.08f, -p.y - 0.55f), kWhite);
                 q.Layer(std::max(b + 0.16f, -p.y + 0.05f), {1, 1, 1, 0.35f});
               }});
  d.push_back({"bar", 64, {30, 30, 30, 30}, [](glm::vec2 p, Painter& q) { q.Layer(RoundBox(p, {0, 0}, {0.97f, 0.97f}, 0.95f), kWhite); }});
  d.push_back({"circle", 64, {0, 0, 0, 0}, [](glm::vec2 p, Painter& q) { q.Layer(Circle(p, {0, 0}, 0.96f), kWhite); }});
  d.push_back({"ring", 64, {0, 0, 0, 0}, [](glm::vec2 p, Painter& q) { q.Layer(Ring(p, {0, 0}, 0.85f, 0.1f), kWhite); }});
  d.push_back({"lock", 64, {0, 0, 0, 0}, [](glm::vec2 p, Painter& q) {
                 // The second term keeps only the ring above y = 0.2; the legs sit at its radius,
                 // x = 0.42 either side, and carry it down into the body.
                 float shackle = std::max(Ring(p, {0, 0.25f}, 0.42f, 0.11f), -(p.y - 0.2f));
                 float legs = std::min(Box(p, {-0.42f, 0.1f}, {0.11f, 0.2f}), Box(p, {0.42f, 0.1f}, {0.11f, 0.2f}));
                 float body = RoundBox(p, {0, -0.38f}, {0.72f, 0.55f}, 0.14f);
                 float hole = std::min(Circle(p, {0, -0.3f}, 0.14f), Box(p, {0, -0.5f}, {0.06f, 0.2f}));
                 q.Layer(std::min(std::min(shackle, legs), Cut(body, hole)), kWhite);
               }});
  d.push_back({"coin", 64, {0, 0, 0, 0}, [](glm::vec2 p, Painter& q) {
                 q.Layer(Circle(p, {0, 0}, 0.96f), kGoldDark);
                 // Shifted up and right over the darker disc, so the rim is about 0.19 wide at the
                 // lower left and 0.05 at the upper right.
                 q.Layer(Circle(p, {0.05f, 0.05f}, 0.84f), kGold);
                 q.Layer(Ring(p, {0.05f, 0.05f}, 0.62f, 0.05f), kGoldDark);
                 q.Layer(Polygon(Rot(p - glm::vec2(0.05f, 0.05f), 0), StarPoints(0.42f, 0.18f)), kGoldLight);
               }});
  d.push_back({"gear", 64, {0, 0, 0, 0}, [](glm::vec2 p, Painter& q) {
                 float g = Circle(p, {0, 0}, 0.66f);
                 for (int i = 0; i < 8; ++i) {
                   // Turning the point in 45 degree steps repeats one tooth eight times. The tooth
                   // starts at y = 0.52, inside the disc's 0.66, so they join.
                   glm::vec2 r = Rot(p, glm::two_pi<float>() * static_cast<float>(i) / 8.0f);
                   g = std::min(g, RoundBox(r, {0, 0.74f}, {0.16f, 0.22f}, 0.05f));
                 }
                 q.Layer(Cut(g, Circle(p, {0, 0}, 0.28f)), kWhite);
               }});
  d.push_back({"play", 64, {0, 0, 0, 0}, [](glm::vec2 p, Painter& q) { q.Layer(Polygon(p, {{-0.55f, -0.8f}, {0.85f, 0}, {-0.55f, 0.8f}}) - 0.04f, kWhite); }});
  d.push_back({"pause", 64, {0, 0, 0, 0}, [](glm::vec2 p, Painter& q) {
                 q.Layer(std::min(RoundBox(p, {-0.38f, 0}, {0.2f, 0.8f}, 0.06f), RoundBox(p, {0.38f, 0}, {0.2f, 0.8f}, 0.06f)), kWhite);
               }});
  auto arrow = [](float angle) {
    // angle is captured by value because the painter runs after arrow has returned. The shape is
    // drawn pointing right and turned by angle, anticlockwise.
    return [angle](glm::vec2 p, Painter& q) {
      glm::vec2 r = Rot(p, -angle);
      float head = Polygon(r, {{0.15f, -0.75f}, {0.9f, 0}, {0.15f, 0.75f}}) - 0.03f;
      float shaft = RoundBox(r, {-0.3f, 0}, {0.55f, 0.2f}, 0.05f);
      q.Layer(std::min(head, shaft), kWhite);
    };
  };
  d.push_back({"arrow_right", 64, {0, 0, 0, 0}, arrow(0)});
  d.push_back({"arrow_up", 64, {0, 0, 0, 0}, arrow(glm::half_pi<float>())});
  d.push_back({"arrow_left", 64, {0, 0, 0, 0}, arrow(glm::pi<float>())});
  d.push_back({"arrow_down", 64, {0, 0, 0, 0}, arrow(-glm::half_pi<float>())});
  d.push_back({"star", 64, {0, 0, 0, 0}, [](glm::vec2 p, Painter& q) {
                 q.Layer(Polygon(p - glm::vec2(0, -0.06f), StarPoints(1.0f, 0.45f)) - 0.02f, kGoldDark);
                 q.Layer(Polygon(p - glm::vec2(0, -0.04f), StarPoints(0.8f, 0.36f)), kGold);
               }});
  d.push_back({"heart", 64, {0, 0, 0, 0}, [](glm::vec2 p, Painter& q) {
                 float h = std::min(Circle(p, {-0.4f, 0.3f}, 0.45f), Circle(p, {0.4f, 0.3f}, 0.45f));
                 h = std::min(h, Polygon(p, {{-0.82f, 0.15f}, {0, -0.9f}, {0.82f, 0.15f}, {0, 0.4f}}));
                 q.Layer(h, kWhite);
               }});
  d.push_back({"home", 64, {0, 0, 0, 0}, [](glm::vec2 p, Painter& q) {
                 float roof = Polygon(p, {{-0.95f, 0.05f}, {0, 0.9f}, {0.95f, 0.05f}});
                 float walls = Box(p, {0, -0.4f}, {0.62f, 0.5f});
                 float door = Box(p, {0, -0.6f}, {0.18f, 0.32f});
                 q.Layer(std::min(roof, Cut(walls, door)), kWhite);
               }});
  d.push_back({"restart", 64, {0, 0, 0, 0}, [](glm::vec2 p, Painter& q) {
                 float ring = Ring(p, {0, 0}, 0.62f, 0.14f);
                 // Opens a gap in the ring at the upper right, where the arrowhead then goes.
                 ring = Cut(ring, Polygon(p, {{0, 0}, {0.2f, 1}, {1, 1}, {1, 0.3f}}));
                 float head = Polygon(p, {{0.2f, 0.95f}, {0.75f, 0.55f}, {0.15f, 0.3f}});
                 q.Layer(std::min(ring, head), kWhite);
               }});
  d.push_back({"close", 64, {0, 0, 0, 0}, [](glm::vec2 p, Painter& q) {
                 q.Layer(std::min(Segment(p, {-0.65f, -0.65f}, {0.65f, 0.65f}, 0.16f), Segment(p, {-0.65f, 0.65f}, {0.65f, -0.65f}, 0.16f)), kWhite);
               }});
  d.push_back({"check", 64, {0, 0, 0, 0}, [](glm::vec2 p, Painter& q) {
                 q.Layer(std::min(Segment(p, {-0.7f, 0}, {-0.2f, -0.55f}, 0.15f), Segment(p, {-0.2f, -0.55f}, {0.75f, 0.6f}, 0.15f)), kWhite);
               }});
  d.push_back({"crosshair", 64, {0, 0, 0, 0}, [](glm::vec2 p, Painter& q) {
                 float c = Ring(p, {0, 0}, 0.55f, 0.06f);
                 c = std::min(c, Box(p, {0, 0.78f}, {0.05f, 0.2f}));
                 c = std::min(c, Box(p, {0, -0.78f}, {0.05f, 0.2f}));
                 c = std::min(c, Box(p, {0.78f, 0}, {0.2f, 0.05f}));
                 c = std::min(c, Box(p, {-0.78f, 0}, {0.2f, 0.05f}));
                 c = std::min(c, Circle(p, {0, 0}, 0.08f));
                 q.Layer(c, kWhite);
               }});
  d.push_back({"video", 64, {0, 0, 0, 0}, [](glm::vec2 p, Painter& q) {
                 float body = RoundBox(p, {-0.15f, 0}, {0.65f, 0.5f}, 0.14f);
                 float lens = Polygon(p, {{0.45f, 0}, {0.95f, 0.4f}, {0.95f, -0.4f}});
                 float tri = Polygon(p, {{-0.38f, -0.25f}, {0.1f, 0}, {-0.38f, 0.25f}});
                 q.Layer(std::min(Cut(body, tri), lens), kWhite);
               }});
  d.push_back({"shield", 64, {0, 0, 0, 0}, [](glm::vec2 p, Painter& q) {
                 q.Layer(Polygon(p, {{-0.75f, 0.7f}, {0, 0.95f}, {0.75f, 0.7f}, {0.65f, -0.2f}, {0, -0.95f}, {-0.65f, -0.2f}}), kWhite);
               }});
  d.push_back({"missile", 64, {0, 0, 0, 0}, [](glm::vec2 p, Painter& q) {
                 glm::vec2 r = Rot(p, -glm::quarter_pi<float>());
                 float body = RoundBox(r, {-0.05f, 0}, {0.6f, 0.16f}, 0.15f);
                 float nose = Polygon(r, {{0.5f, 0.16f}, {0.95f, 0}, {0.5f, -0.16f}});
                 float fins = Polygon(r, {{-0.65f, 0.45f}, {-0.3f, 0.1f}, {-0.3f, -0.1f}, {-0.65f, -0.45f}});
                 q.Layer(std::min(std::min(body, nose), fins), kWhite);
               }});
  return d;
}

struct Atlas {
  Texture texture{"ui atlas", 512, 512};
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
  std::vector<std::string_view> names;
  Atlas() {
    texture.Fill({0, 0, 0, 0});
    texture.wrap = Texture::Wrap::Clamp;
    texture.mipmaps = false;
    // WhiteUv points at the middle of this block, (2, 2), so filtering between neighbouring pixels
    // still reads white. Icons start at x = 6 to leave a gap.
    texture.FillRect(0, 0, 4, 4, {1, 1, 1, 1});
    int x = 6, y = 0, shelf = 0;
    for (auto& def : Definitions()) {
      int n = def.size;
      // Starts a new row when the icon and its 2-pixel gap do not fit. Only width is tested here,
      // so the whole set has to fit the height: 25 icons of 64, seven a row, end at 3 * 66 + 64 =
      // 262 of 512.
      if (x + n + 2 > texture.width()) {
        x = 0;
        y += shelf + 2;
        shelf = 0;
      }
      // Supersampled 2 x 2 so the edges are smooth.
      for (int py = 0; py < n; ++py)
        for (int px = 0; px < n; ++px) {
          glm::vec4 sum(0);
          for (int s = 0; s < 4; ++s) {
            // Samples at 0.25 and 0.75 of the pixel on each axis, mapped to -1..1; row 0 is the
            // icon's bottom.
            glm::vec2 p((static_cast<float>(px) + 0.25f + 0.5f * static_cast<float>(s % 2)) / static_cast<float>(n) * 2 - 1,
                        (static_cast<float>(py) + 0.25f + 0.5f * static_cast<float>(s / 2)) / static_cast<float>(n) * 2 - 1);
            Painter q{{0, 0, 0, 0}, 2.0f / static_cast<float>(n)};
            def.paint(p, q);
            // Colour is weighted by alpha so empty samples do not darken edges: two white and two
            // empty samples sum to 2, average to 0.5, and the division below restores white at
            // alpha 0.5.
            sum += glm::vec4(glm::vec3(q.out) * q.out.a, q.out.a);
          }
          glm::vec4 c = sum / 4.0f;
          if (c.a > 0) c = glm::vec4(glm::vec3(c) / c.a, c.a);
          texture.SetPixel(x + px, y + py, c);
        }
      auto s = std::make_shared<Sprite>();
      s->name = def.name;
      // The texture is a member of the atlas, so the deleter does nothing; sprites must not free
      // it.
      s->texture = std::shared_ptr<Texture>(&texture, [](Texture*) {});
      float W = static_cast<float>(texture.width()), H = static_cast<float>(texture.height());
      s->uv = {static_cast<float>(x) / W, static_cast<float>(y) / H, static_cast<float>(x + n) / W, static_cast<float>(y + n) / H};
      s->border = def.border;
      s->pixelSize = {n, n};
      sprites[def.name] = s;
      x += n + 2;
      shelf = std::max(shelf, n);
    }
    // The views point at the map's keys, which stay put while entries remain. Map order makes the
    // list alphabetical.
    for (auto& [name, s] : sprites) names.push_back(name);
    ++texture.version;
  }
};

Atlas& TheAtlas() {
  static Atlas a;
  return a;
}

}  // namespace

std::shared_ptr<Sprite> Icon(std::string_view name) {
  auto& s = TheAtlas().sprites;
  // Unknown names give null. The map's transparent comparison finds a string_view without building
  // a string.
  auto it = s.find(name);
  return it == s.end() ? nullptr : it->second;
}

std::vector<std::string_view> IconNames() { return TheAtlas().names; }
Texture& UiAtlas() { return TheAtlas().texture; }
glm::vec2 WhiteUv() { return {2.0f / static_cast<float>(UiAtlas().width()), 2.0f / static_cast<float>(UiAtlas().height())}; }

}  // namespace ss
