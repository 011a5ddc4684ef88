// What the UI renderer is handed to draw: the triangles of images and text
// in screen pixels, built without GL.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"
#include "platform/ui/icons.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_draw_list.h"
#include "support/world_fixture.h"

namespace ss {
namespace {

// The tests measure the built list itself. Widgets are placed in reference units, while expected
// screen values are pixels, two thirds of those at 1280 x 720.
class UiDraw : public testing::WorldTest {
 protected:
  void SetUp() override {
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Frames(1);
  }
  // The screen size is static and outlives the fixture's world, so it is put back for the tests
  // that count on two thirds.
  void TearDown() override { Screen::SetSize(1280, 720); }

  Image* AddImage(glm::vec2 pos, glm::vec2 size) {
    GameObject* o = world.CreateObject("Bar", &canvas->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->Place({0, 0}, pos, size);
    // With the pivot in the corner, pos is the bottom-left of the widget: {300, 60} with size
    // {600, 90} spans 300 to 900 across and 60 to 150 up.
    rt->pivot = {0, 0};
    return o->AddComponent<Image>();
  }
  UiDrawList Draw() {
    UiDrawList list;
    list.Build(world);
    return list;
  }
  // Bounding box of every vertex drawn.
  static glm::vec4 Extent(const UiDrawList& l) {
    // The box starts inside out so that the first vertex replaces all four bounds; x and y hold
    // the minimum, z and w the maximum. An empty list leaves it inside out, so call this only when
    // something is drawn.
    glm::vec4 e(1e9f, 1e9f, -1e9f, -1e9f);
    for (const auto& v : l.vertices) e = {std::min(e.x, v.position.x), std::min(e.y, v.position.y), std::max(e.z, v.position.x), std::max(e.w, v.position.y)};
    return e;
  }

  GameObject* canvas = nullptr;
};

TEST_F(UiDraw, ACanvasScalesTheReferenceLayoutToTheScreen) {
  struct Case {
    int w, h;
    float scale;
  } cases[] = {{1920, 1080, 1.0f}, {1280, 720, 2.0f / 3.0f}, {3840, 2160, 2.0f}};
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-4f);
  }
  Screen::SetSize(1280, 720);
  // A bar along the bottom, 600 x 90 reference units in from the corner.
  AddImage({300, 60}, {600, 90});
  glm::vec4 e = Extent(Draw());
  EXPECT_NEAR(e.x, 200, 0.01f);
  EXPECT_NEAR(e.y, 40, 0.01f);
  EXPECT_NEAR(e.z, 600, 0.01f);
  EXPECT_NEAR(e.w, 100, 0.01f);
}

TEST_F(UiDraw, AFilledImageDrawsItsFillAmountOfTheArea) {
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
  } cases[] = {
      {Image::FillMethod::Horizontal, 0, true}, {Image::FillMethod::Horizontal, 1, true},
      {Image::FillMethod::Vertical, 0, true},   {Image::FillMethod::Vertical, 1, true},
      {Image::FillMethod::Radial360, 0, true},  {Image::FillMethod::Radial360, 2, false},
  };
  Image* img = AddImage({0, 0}, {600, 300});  // 400 x 200 pixels
  const double full = 400.0 * 200.0;
  for (const Case& c : cases) {
    img->filled = true;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    for (float amount : {0.25f, 0.5f, 1.0f}) {
      img->fillAmount = amount;
      // A quarter is 20000 of the 80000 square pixels, give or take 8, whatever the method or
      // origin. Area does not tell which side is filled; the next test looks at that for the
      // horizontal case.
      EXPECT_NEAR(Draw().Area(), full * amount, full * 1e-4)
          << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount " << amount;
    }
    img->fillAmount = 0;
    EXPECT_EQ(Draw().Area(), 0.0);
  }
}

TEST_F(UiDraw, AQuarterHorizontalFillCoversTheQuarterOnItsOriginSide) {
  Image* img = AddImage({0, 0}, {600, 300});
  img->filled = true;
  // fillMethod is left at its default, which has to be horizontal for the extents below.
  img->fillAmount = 0.25f;
  glm::vec4 e = Extent(Draw());
  EXPECT_NEAR(e.x, 0, 0.01f);
  EXPECT_NEAR(e.z, 100, 0.01f);  // a quarter of 400 pixels
  img->fillOrigin = 1;
  // From origin 1 the quarter is measured from the right edge: 400 - 100 = 300 up to 400.
  e = Extent(Draw());
  EXPECT_NEAR(e.x, 300, 0.01f);
  EXPECT_NEAR(e.z, 400, 0.01f);
}

TEST_F(UiDraw, NineSlicedPanelsKeepTheirCornersAtAnySize) {
  Image* img = AddImage({0, 0}, {900, 600});
  img->sprite = Icon("panel");
  ASSERT_NE(img->sprite, nullptr);
  UiDrawList l = Draw();
  EXPECT_EQ(l.indices.size(), 9u * 6u);  // nine quads
  EXPECT_NEAR(l.Area(), 600.0 * 400.0, 1.0);
  // The corner quad is the sprite's border, scaled to the screen.
  float corner = img->sprite->border.x * (2.0f / 3.0f);
  // Counts on the corner quad being first in the list, with vertices 0 and 1 at its left and right
  // ends.
  EXPECT_NEAR(l.vertices[1].position.x - l.vertices[0].position.x, corner, 0.01f);
}

TEST_F(UiDraw, HiddenAndDisabledWidgetsDrawNothingAndLaterSiblingsDrawOnTop) {
  Image* back = AddImage({0, 0}, {300, 300});
  Image* front = AddImage({0, 0}, {300, 300});
  back->color = {1, 0, 0, 1};
  front->color = {0, 0, 1, 1};
  UiDrawList l = Draw();
  ASSERT_EQ(l.vertices.size(), 8u);
  // Colours are packed with red in the lowest byte and alpha in the highest. Each image has four
  // vertices, so index 4 is the first of the later sibling.
  EXPECT_EQ(l.vertices[0].color, 0xff0000ffu);  // red first, blue over it
  EXPECT_EQ(l.vertices[4].color, 0xffff0000u);
  front->SetEnabled(false);
  EXPECT_EQ(Draw().vertices.size(), 4u);
  back->gameObject().SetActive(false);
  EXPECT_EQ(Draw().vertices.size(), 0u);
}

TEST_F(UiDraw, AWorldSpaceCanvasDrawsInItsOwnPlaneAtItsPlace) {
  GameObject* bar = world.CreateObject("HealthBar");
  bar->transform().SetPosition({5, 2, 0});
  bar->transform().SetLocalScale(glm::vec3(0.01f));
  auto* c = bar->AddComponent<Canvas>();
  c->renderMode = Canvas::RenderMode::WorldSpace;
  bar->AddComponent<RectTransform>()->sizeDelta = {200, 30};
  GameObject* fill = world.CreateObject("Fill", &bar->transform());
  fill->AddComponent<RectTransform>()->Stretch();
  fill->AddComponent<Image>();
  AddImage({0, 0}, {100, 100});  // and one on the screen canvas
  UiDrawList l = Draw();
  ASSERT_EQ(l.layers.size(), 2u);
  const UiLayer* world3d = l.layers[0].worldSpace ? &l.layers[0] : &l.layers[1];
  ASSERT_TRUE(world3d->worldSpace);
  EXPECT_EQ(glm::vec3(world3d->canvasToWorld[3]), glm::vec3(5, 2, 0));
  // In the canvas's own units, centred on its pivot.
  const UiBatch& b = l.batches[world3d->firstBatch];
  glm::vec2 first = l.vertices[l.indices[b.firstIndex]].position;
  // Half of 200 and half of 30; abs because the check does not depend on which corner comes first.
  // The 0.01 scale is absent from the vertices.
  EXPECT_NEAR(std::abs(first.x), 100, 1e-3f);
  EXPECT_NEAR(std::abs(first.y), 15, 1e-3f);
}

TEST_F(UiDraw, TextWrapsInsideItsRectangleAndAlignsEachLine) {
  ASSERT_NE(Font::Get(FontStyle::Normal), nullptr) << "DejaVu Sans comes with fonts-dejavu-core";
  Text style;
  style.fontSize = 40;
  style.alignment = TextAnchor::UpperRight;
  UiRect rect{{0, 0}, {400, 300}};
  TextLayout t = LayoutText("Level no 12 unlocked for you", style, rect);
  EXPECT_GE(t.lines, 2);
  for (const GlyphQuad& q : t.quads) {
    // A quad may overhang the text rectangle by the font's padding, scaled from kBasePixels to
    // this style's size of 40, and half a unit of slack.
    EXPECT_LE(q.max.x, 400 + Font::kPadding * 40 / Font::kBasePixels + 0.5f);
    EXPECT_LE(q.max.y, 300 + Font::kPadding * 2.0f);
  }
  // Right-aligned: each line ends at the right edge.
  EXPECT_NEAR(t.caretStops.back().x, 400, 0.5f);
  style.alignment = TextAnchor::MiddleCenter;
  style.wrap = false;
  TextLayout one = LayoutText("GO", style, rect);
  EXPECT_EQ(one.lines, 1);
  // The first and last caret stops are the two ends of the line, so their mean is its centre, half
  // of 400.
  EXPECT_NEAR((one.caretStops.front().x + one.caretStops.back().x) / 2, 200, 0.5f);
}

TEST_F(UiDraw, EveryCharacterTheFontHasIsDrawn) {
  Font* font = Font::Get(FontStyle::Normal);
  ASSERT_NE(font, nullptr);
  Text style;
  // Accents, Cyrillic, and the symbols the notifications use.
  TextLayout t = LayoutText("Zoë Жук ★ ✓ ⚠", style, {{0, 0}, {2000, 100}});
  EXPECT_EQ(t.quads.size(), 9u);  // every character but the four spaces
  // The quad count alone would not show whether a substitute was drawn, so the font is also asked
  // for the accented letter, a Cyrillic one and the three symbols.
  for (uint32_t cp : {0x00EBu, 0x0416u, 0x2605u, 0x2713u, 0x26A0u}) EXPECT_TRUE(font->HasGlyph(cp)) << std::hex << cp;
}

}  // namespace
}  // namespace ss
