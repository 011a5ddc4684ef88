#pragma once
// GPU copies of meshes, textures and baked skies. Meshes and textures carry
// their copy (Mesh::gpu, Texture::gpu) so it dies with them; a copy made in
// an earlier GL context is never touched again, only remade.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/material.h"

namespace ss {
class Mesh;
class Texture;
}  // namespace ss

namespace ss::gl {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  unsigned version = ~0u;
  unsigned context = 0;
};

struct GpuTexture {
  GLuint id = 0;
  unsigned version = ~0u;
  unsigned context = 0;
};

class GpuResources {
 public:
  GpuResources();
  ~GpuResources();

  // Binds the mesh's vertex array, uploading it first if needed.
  void BindMesh(const Mesh& mesh);
  GLuint TextureId(const Texture& texture);
  GLuint WhiteTexture() const { return white_; }
  // A cube map of the sky look, baked on first use and kept per material.
  GLuint SkyCube(const Material& sky);

  unsigned context() const { return context_; }

 private:
  unsigned context_;
  GLuint white_ = 0;
  struct SkyEntry {
    SkyLook look;
    GLuint id = 0;
  };
  std::unordered_map<const Material*, SkyEntry> skies_;
};

// One vertex attribute from the bound buffer.
void Attribute(GLuint index, GLint size, GLenum type, bool normalized, GLsizei stride, size_t offset);
// Sets up attribute 0..4 of the shared vertex layout on the bound buffer.
void SetVertexLayout();

}  // namespace ss::gl
