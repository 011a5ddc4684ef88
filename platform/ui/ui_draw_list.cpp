/*
 * Turns canvases into indexed triangles grouped into layers and batches. Build clears the lists
 * and adds each root canvas; AddCanvas opens a layer, then sends the enabled images and texts it
 * visits to AddImage and AddText. Those settle the batch through UseTexture before Quad or
 * Triangle append geometry, because both add their index count to the last batch and need one to
 * exist. Later geometry lies later in the index list, so the order of calls is the drawing order.
 */
#include "platform/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"
#include "platform/ui/icons.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_layout.h"

namespace ss {

namespace {

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1)); }

// Multiplies the tints of the Selectables on the graphic's own object; with none the tint stays 1
// and the colour is unchanged.
glm::vec4 TintOf(const Graphic& g) {
  glm::vec4 t(1);
  for (const Selectable* s : g.gameObject().GetComponents<Selectable>()) t *= s->TintFor(g);
  return t;
}

}  // namespace

void UiDrawList::Clear() {
  vertices.clear();
  indices.clear();
  batches.clear();
  layers.clear();
}

void UiDrawList::UseTexture(const Texture* t) {
  if (!t) t = &UiAtlas();
  // Batches never span two canvases (each has its own matrix).
  bool ownBatch = !batches.empty() && (layers.empty() || batches.size() > layers.back().firstBatch);
  if (ownBatch && batches.back().texture == t) return;
  // A batch with no indices yet is given the new texture instead of being left empty. This happens
  // after an image with fillAmount 0, which picks its texture before it returns.
  if (ownBatch && batches.back().indexCount == 0) {
    batches.back().texture = t;
    return;
  }
  // Reached on a texture change or when the current layer has no batch yet: with firstBatch 3 and
  // three batches, the last one belongs to the canvas before, even if its texture matches.
  batches.push_back({t, static_cast<uint32_t>(indices.size()), 0});
  if (!layers.empty()) ++layers.back().batchCount;
}

// Corners run from the minimum around through maximum x, split into triangles 0-1-2 and 0-2-3.
// Empty or inverted rectangles add nothing, which also drops nine-slice cells of zero width or
// height.
void UiDrawList::Quad(const glm::mat3& m, glm::vec2 mn, glm::vec2 mx, glm::vec2 uvMin, glm::vec2 uvMax, uint32_t color,
                      float mode) {
  if (mx.x <= mn.x || mx.y <= mn.y) return;
  auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back({Apply(m, mn), uvMin, color, mode});
  vertices.push_back({Apply(m, {mx.x, mn.y}), {uvMax.x, uvMin.y}, color, mode});
  vertices.push_back({Apply(m, mx), uvMax, color, mode});
  vertices.push_back({Apply(m, {mn.x, mx.y}), {uvMin.x, uvMax.y}, color, mode});
  for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
  batches.back().indexCount += 6;
}

void UiDrawList::Triangle(const glm::mat3& m, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 ua, glm::vec2 ub,
                          glm::vec2 uc, uint32_t color) {
  auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back({Apply(m, a), ua, color, 0});
  vertices.push_back({Apply(m, b), ub, color, 0});
  vertices.push_back({Apply(m, c), uc, color, 0});
  for (uint32_t k : {0u, 1u, 2u}) indices.push_back(base + k);
  batches.back().indexCount += 3;
}

// The fill modes return before the nine-slice branch, so a filled image ignores its sprite's
// border. Aspect fitting comes first and applies to all the modes.
void UiDrawList::AddImage(const Image& img, const RectTransform& rt, glm::vec4 tint) {
  glm::vec4 col = img.color * tint;
  if (col.a <= 0) return;
  const Sprite* sp = img.sprite.get();
  const Texture* tex = sp && sp->texture ? sp->texture.get() : nullptr;
  UseTexture(tex);
  uint32_t color = Texture::Pack(col);
  // Without a texture both uv corners are the same point, so the whole rectangle gets one even
  // colour.
  glm::vec4 uv = tex ? sp->uv : glm::vec4(WhiteUv(), WhiteUv());
  const glm::mat3& m = rt.resolvedToScreen();
  UiRect r = rt.resolvedRect();
  if (img.preserveAspect && sp && sp->pixelSize.x > 0 && sp->pixelSize.y > 0) {
    float aspect = sp->pixelSize.x / sp->pixelSize.y;
    glm::vec2 s = r.size();
    // The tighter side decides the size. A 2:1 sprite in a 100 by 100 rectangle becomes 100 by 50;
    // in 300 by 100 it becomes 200 by 100.
    glm::vec2 fit = s.x / s.y > aspect ? glm::vec2(s.y * aspect, s.y) : glm::vec2(s.x, s.x / aspect);
    glm::vec2 c = r.center();
    r = {c - fit * 0.5f, c + fit * 0.5f};
  }
  glm::vec2 uvMin(uv.x, uv.y), uvMax(uv.z, uv.w);

  if (img.filled) {
    float amount = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (img.fillMethod == Image::FillMethod::Radial360) {
      // Swept from the origin edge's middle, in the rectangle's unit square
      // so that a quarter of the turn covers a quarter of the area.
      float start = static_cast<float>(img.fillOrigin % 4) * glm::half_pi<float>();
      float sweep = amount * glm::two_pi<float>();
      // Angle 0 points up and, when clockwise, grows towards +x. Dividing by the larger component
      // pushes the direction out to the edge of the square; sine and cosine are never both zero,
      // so the divisor isn't either.
      auto onSquare = [&](float a) {
        float ang = start + (img.fillClockwise ? a : -a);
        glm::vec2 d(std::sin(ang), std::cos(ang));
        return d / std::max(std::abs(d.x), std::abs(d.y));  // -1..1 square edge
      };
      auto toRect = [&](glm::vec2 q) { return r.min + (q * 0.5f + 0.5f) * r.size(); };
      auto toUv = [&](glm::vec2 q) { return uvMin + (q * 0.5f + 0.5f) * (uvMax - uvMin); };
      std::vector<float> cuts{0};
      // The square's corners lie at 45, 135, 225 and 315 degrees from any start, as starts are
      // quarter turns. Each one passed needs its own cut, or a triangle would slice the corner
      // off. An amount of 0.25 gives cuts at 0, 45 and 90 degrees: two triangles covering a
      // quarter of the area.
      for (int k = 0; k < 4; ++k) {
        float corner = glm::quarter_pi<float>() * static_cast<float>(2 * k + 1);
        if (corner < sweep) cuts.push_back(corner);
      }
      cuts.push_back(sweep);
      glm::vec2 c0(0);
      for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        glm::vec2 a = onSquare(cuts[i]), b = onSquare(cuts[i + 1]);
        Triangle(m, toRect(c0), toRect(a), toRect(b), toUv(c0), toUv(a), toUv(b), color);
      }
      return;
    }
    // Rectangle and uv are trimmed by the same fraction, so the picture is uncovered rather than
    // squeezed. A quarter of a 200 wide rectangle filled from the end covers 150 to 200 with the
    // last quarter of the uv range.
    int axis = img.fillMethod == Image::FillMethod::Vertical ? 1 : 0;
    bool fromEnd = img.fillOrigin == 1;
    glm::vec2 mn = r.min, mx = r.max, umn = uvMin, umx = uvMax;
    float len = (r.max[axis] - r.min[axis]) * amount, ulen = (uvMax[axis] - uvMin[axis]) * amount;
    if (fromEnd) {
      mn[axis] = r.max[axis] - len;
      umn[axis] = uvMax[axis] - ulen;
    } else {
      mx[axis] = r.min[axis] + len;
      umx[axis] = uvMin[axis] + ulen;
    }
    Quad(m, mn, mx, umn, umx, color, 0);
    return;
  }

  if (sp && tex && (sp->border.x > 0 || sp->border.y > 0 || sp->border.z > 0 || sp->border.w > 0) && sp->pixelSize.x > 0) {
    // Nine slices: the corners keep their size, the edges and middle stretch.
    glm::vec2 uvPerPx = (uvMax - uvMin) / sp->pixelSize;
    glm::vec4 b = sp->border * img.borderScale;
    glm::vec2 s = r.size();
    // Borders too big for the rectangle shrink together until opposite ones meet instead of
    // crossing: 30 + 30 in a width of 40 gives 2/3, so 20 each. The small floor avoids dividing by
    // zero when an axis has no border.
    float shrink = std::min({1.0f, s.x / std::max(b.x + b.z, 1e-3f), s.y / std::max(b.y + b.w, 1e-3f)});
    b *= shrink;
    float xs[4] = {r.min.x, r.min.x + b.x, r.max.x - b.z, r.max.x};
    float ys[4] = {r.min.y, r.min.y + b.y, r.max.y - b.w, r.max.y};
    // The uv cuts use the unscaled border, so borderScale and shrink change the drawn size but not
    // which part of the sprite is a corner.
    float us[4] = {uvMin.x, uvMin.x + sp->border.x * uvPerPx.x, uvMax.x - sp->border.z * uvPerPx.x, uvMax.x};
    float vs[4] = {uvMin.y, uvMin.y + sp->border.y * uvPerPx.y, uvMax.y - sp->border.w * uvPerPx.y, uvMax.y};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) Quad(m, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color, 0);
    return;
  }
  Quad(m, r.min, r.max, uvMin, uvMax, color, 0);
}

void UiDrawList::AddText(const Text& text, const RectTransform& rt, glm::vec4 tint) {
  glm::vec4 col = text.color * tint;
  // The caret shows only on the text component of a focused field, during the first half of each
  // unscaled second, so it blinks even when game time is stopped.
  const InputField* field = text.gameObject().GetComponentInParent<InputField>();
  bool caret = field && field->isFocused() && field->textComponent.get() == &text &&
               std::fmod(Time::unscaledTime(), 1.0f) < 0.5f;
  if ((text.text.empty() && !caret) || col.a <= 0) return;
  bool ownBatch = !batches.empty() && (layers.empty() || batches.size() > layers.back().firstBatch);
  // Glyphs don't sample the sprite texture, so any batch of this layer will do; one is opened only
  // if the layer has none.
  if (!ownBatch) UseTexture(nullptr);
  TextLayout layout = LayoutText(text.text, text, rt.resolvedRect());
  const Texture& atlas = Font::Atlas();
  float W = static_cast<float>(atlas.width()), H = static_cast<float>(atlas.height());
  const glm::mat3& m = rt.resolvedToScreen();
  auto glyphs = [&](glm::vec2 offset, glm::vec4 c) {
    uint32_t packed = Texture::Pack(c);
    for (const GlyphQuad& q : layout.quads) {
      glm::vec2 uv0(static_cast<float>(q.atlasRect.x) / W, static_cast<float>(q.atlasRect.y) / H);
      glm::vec2 uv1(static_cast<float>(q.atlasRect.x + q.atlasRect.z) / W, static_cast<float>(q.atlasRect.y + q.atlasRect.w) / H);
      Quad(m, q.min + offset, q.max + offset, uv0, uv1, packed, 1);
    }
  };
  // The shadow is appended first so that the text covers it. It takes only the text's final alpha,
  // so both fade together while the shadow keeps its own colour.
  if (text.shadowColor.a > 0) glyphs(text.shadowOffset, text.shadowColor * glm::vec4(1, 1, 1, col.a));
  glyphs({0, 0}, col);
  if (caret) {
    // The caret sits at the field's byte position, as a character index.
    size_t index = DecodeUtf8(field->text.substr(0, std::min(field->caretPosition(), field->text.size()))).size();
    // A caret after the two bytes of one accented letter becomes index 1. An index past the
    // laid-out text falls back to the last stop, which exists even for empty text.
    glm::vec2 at = index < layout.caretStops.size() ? layout.caretStops[index] : layout.caretStops.back();
    float h = text.fontSize;
    // The caret is a sprite-mode quad sampling WhiteUv, so unlike the glyphs it needs the default
    // atlas and may start a new batch.
    UseTexture(nullptr);
    glm::vec2 w = WhiteUv();
    Quad(m, {at.x, at.y - h * 0.25f}, {at.x + std::max(2.0f, h * 0.06f), at.y + h * 0.8f}, w, w, Texture::Pack(col), 0);
  }
}

void UiDrawList::AddCanvas(const Canvas& canvas) {
  bool world = canvas.renderMode == Canvas::RenderMode::WorldSpace;
  // The layer is pushed before the visit, so that UseTexture sees its firstBatch and doesn't
  // extend the previous canvas's batch.
  layers.push_back({&canvas, world, world ? canvas.transform().localToWorld() : glm::mat4(1), batches.size(), 0});
  VisitCanvas(canvas, [&](GameObject& obj, RectTransform& rt) {
    for (const auto& c : obj.components()) {
      if (auto* img = dynamic_cast<const Image*>(c.get()); img && img->enabled()) AddImage(*img, rt, TintOf(*img));
      if (auto* txt = dynamic_cast<const Text*>(c.get()); txt && txt->enabled()) AddText(*txt, rt, TintOf(*txt));
    }
  });
}

void UiDrawList::Build(const World& world) {
  Clear();
  for (const Canvas* c : Canvas::RootCanvases(world)) AddCanvas(*c);
}

// Sums half the absolute cross product of each triangle, so winding doesn't matter and overlaps
// count twice. A 10 by 4 quad gives 20 + 20 = 40. firstIndex has to be the start of a triangle.
double UiDrawList::Area(size_t firstIndex) const {
  double sum = 0;
  for (size_t i = firstIndex; i + 2 < indices.size(); i += 3) {
    glm::vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position, c = vertices[indices[i + 2]].position;
    sum += std::abs(static_cast<double>((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y))) * 0.5;
  }
  return sum;
}

}  // namespace ss
