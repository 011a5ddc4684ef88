#pragma once
// What the UI renderer draws, built on the CPU from the canvases: triangles
// in screen pixels (world-space canvases: in their own plane), batched by
// sprite texture. Glyphs come from the glyph atlas, bound beside the sprite
// texture, so text never breaks a batch. Building needs no GL, which keeps
// the geometry testable.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace ss {

class Canvas;
class Image;
class RectTransform;
class Text;
class Texture;
class World;

struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
  uint32_t color;
  float mode;  // 0 sprite, 1 glyph
};

struct UiBatch {
  const Texture* texture;  // sprite texture of the batch
  uint32_t firstIndex;
  uint32_t indexCount;
};

struct UiLayer {
  const Canvas* canvas;
  bool worldSpace;
  glm::mat4 canvasToWorld;  // world-space canvases
  size_t firstBatch;
  size_t batchCount;
};

class UiDrawList {
 public:
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiBatch> batches;
  std::vector<UiLayer> layers;

  void Clear();
  // Every canvas of the world, in drawing order.
  void Build(const World& world);
  void AddCanvas(const Canvas& canvas);
  void AddImage(const Image& image, const RectTransform& rt, glm::vec4 tint);
  void AddText(const Text& text, const RectTransform& rt, glm::vec4 tint);

  // Area covered by the triangles from index `first` on, in pixels.
  double Area(size_t firstIndex = 0) const;

 private:
  void Quad(const glm::mat3& m, glm::vec2 mn, glm::vec2 mx, glm::vec2 uvMin, glm::vec2 uvMax, uint32_t color, float mode);
  void Triangle(const glm::mat3& m, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
                uint32_t color);
  void UseTexture(const Texture* t);
};

}  // namespace ss
