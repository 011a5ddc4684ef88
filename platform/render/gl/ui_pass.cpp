/*
 * Rebuilds the UI draw list from the world on each Draw, streams it into one vertex and one index
 * buffer, then walks the layers and their batches with a single program. Build must succeed first,
 * as it creates the buffers and looks up the uniforms. The glyph atlas stays on texture unit 1
 * while unit 0 changes with each batch.
 */
#include "platform/render/gl/ui_pass.h"

#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gpu_resources.h"
#include "platform/render/gl/shaders.h"
#include "platform/ui/font.h"

namespace ss::gl {

UiPass::~UiPass() {
  // GL ignores the name 0, so a pass that was never built can be destroyed too.
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

bool UiPass::Build(bool gles, std::string& error) {
  if (!program_.Build(kUiVertex, kUiFragment, gles, error)) return false;
  matrix_ = program_.Loc("uMatrix");
  sprites_ = program_.Loc("uSprites");
  glyphs_ = program_.Loc("uGlyphs");
  sharp_ = program_.Loc("uGlyphSharp");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  // The vertex array records the index buffer binding and, at each Attribute call, the current
  // vertex buffer, so it has to be bound before both.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  Attribute(0, 2, GL_FLOAT, false, stride, offsetof(UiVertex, position));
  Attribute(1, 2, GL_FLOAT, false, stride, offsetof(UiVertex, uv));
  // Normalized bytes reach the shader as 0..1, with 255 becoming 1.0.
  Attribute(2, 4, GL_UNSIGNED_BYTE, true, stride, offsetof(UiVertex, color));
  Attribute(3, 1, GL_FLOAT, false, stride, offsetof(UiVertex, mode));
  glBindVertexArray(0);
  return true;
}

int UiPass::Draw(const World& world, GpuResources& res, int width, int height) {
  list_.Build(world);
  // Returns before any GL state is touched.
  if (list_.indices.empty()) return 0;
  program_.Use();
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Specifying the whole store again lets the driver hand out fresh memory instead of waiting for
  // draws that still read the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list_.vertices.size() * sizeof(UiVertex)), list_.vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list_.indices.size() * sizeof(uint32_t)), list_.indices.data(),
               GL_STREAM_DRAW);
  glUniform1i(sprites_, 0);
  glUniform1i(glyphs_, 1);
  glUniform1f(sharp_, 0.7f);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, res.TextureId(Font::Atlas()));
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage accumulates: 0.5 drawn over 0.5 gives 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
  const Camera* cam = Camera::main();
  // A main camera from another world must not place this world's canvases; without a camera only
  // the screen canvases are drawn.
  if (cam && &cam->gameObject().world() != &world) cam = nullptr;
  int calls = 0;
  for (const UiLayer& layer : list_.layers) {
    glm::mat4 m = ortho;
    if (layer.worldSpace) {
      if (!cam) continue;
      m = cam->projectionMatrix() * cam->viewMatrix() * layer.canvasToWorld;
      glEnable(GL_DEPTH_TEST);
      // World canvases are tested against the scene's depth but write none, so elements on the
      // same plane do not block each other.
      glDepthMask(GL_FALSE);
    } else {
      // Turning the test off also stops depth writes, whatever the mask says.
      glDisable(GL_DEPTH_TEST);
    }
    glUniformMatrix4fv(matrix_, 1, GL_FALSE, glm::value_ptr(m));
    for (size_t b = layer.firstBatch; b < layer.firstBatch + layer.batchCount; ++b) {
      const UiBatch& batch = list_.batches[b];
      if (batch.indexCount == 0) continue;
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, res.TextureId(*batch.texture));
      // GL takes a byte offset into the index buffer: firstIndex 6 becomes 24.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
      ++calls;
    }
  }
  // Later passes get these fixed states, not the ones found on entry.
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  return calls;
}

}  // namespace ss::gl
