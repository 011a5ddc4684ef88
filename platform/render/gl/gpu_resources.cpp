/*
 * Uploads meshes, textures and baked skies when they are first used, and again when their version
 * or look has changed. Meshes and textures carry their GPU handle themselves, while skies sit in a
 * map keyed by the material's address. Each handle notes the number of the GpuResources that made
 * it, and its deleter calls GL only while that one is live. An asset may therefore outlive the
 * context, and it gets a new handle when a later GpuResources meets it.
 */
#include "platform/render/gl/gpu_resources.h"

#include <cstddef>

#include "platform/render/mesh.h"
#include "platform/render/sky_bake.h"
#include "platform/render/texture.h"

namespace ss::gl {

namespace {

// The context whose objects may still be deleted; 0 when none is alive.
unsigned gLiveContext = 0;
// Starts at 1 because 0 means that no context is alive.
unsigned gNextContext = 1;

// Texels along one side of a cube face; six RGBA faces take 884,736 bytes.
constexpr int kSkySize = 192;

}  // namespace

// The offset counts bytes into the buffer bound to GL_ARRAY_BUFFER at the time of the call. With
// normalized set, a byte of 255 reaches the shader as 1.0.
void Attribute(GLuint index, GLint size, GLenum type, bool normalized, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

void SetVertexLayout() {
  auto stride = static_cast<GLsizei>(sizeof(Vertex));
  Attribute(0, 3, GL_FLOAT, false, stride, offsetof(Vertex, position));
  Attribute(1, 3, GL_FLOAT, false, stride, offsetof(Vertex, normal));
  Attribute(2, 2, GL_FLOAT, false, stride, offsetof(Vertex, uv));
  Attribute(3, 4, GL_UNSIGNED_BYTE, true, stride, offsetof(Vertex, color));
  // This call converts integers to float, so part 3 arrives in the shader as 3.0.
  Attribute(4, 1, GL_UNSIGNED_INT, false, stride, offsetof(Vertex, part));
}

// The newest instance becomes the live one, so handles of an earlier instance no longer delete GL
// objects.
GpuResources::GpuResources() : context_(gNextContext++) {
  gLiveContext = context_;
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  uint32_t px = 0xffffffffu;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &px);
  // The default minifying filter expects mip levels, and this texture has only one.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuResources::~GpuResources() {
  glDeleteTextures(1, &white_);
  for (auto& [m, e] : skies_) glDeleteTextures(1, &e.id);
  // From here on, mesh and texture handles that die free only their own memory.
  gLiveContext = 0;
}

// Leaves the mesh's vertex array bound and ready to draw, uploading first if the versions differ.
void GpuResources::BindMesh(const Mesh& mesh) {
  if (!mesh.gpu || static_cast<GpuMesh*>(mesh.gpu.get())->context != context_) {
    auto* g = new GpuMesh;
    g->context = context_;
    glGenVertexArrays(1, &g->vao);
    glGenBuffers(1, &g->vbo);
    glGenBuffers(1, &g->ibo);
    mesh.gpu = std::shared_ptr<void>(g, [](void* p) {
      auto* gm = static_cast<GpuMesh*>(p);
      if (gm->context == gLiveContext) {
        glDeleteVertexArrays(1, &gm->vao);
        glDeleteBuffers(1, &gm->vbo);
        glDeleteBuffers(1, &gm->ibo);
      }
      delete gm;
    });
  }
  auto* g = static_cast<GpuMesh*>(mesh.gpu.get());
  // Bound before the uploads, since it records both the element buffer and the attribute layout.
  glBindVertexArray(g->vao);
  if (g->version == mesh.version) return;
  g->version = mesh.version;
  glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  SetVertexLayout();
}

// Binds the texture only when it uploads, so callers must bind the returned name themselves.
// Filter, wrap and mipmaps are read during an upload too, so changing them has no effect until the
// version changes.
GLuint GpuResources::TextureId(const Texture& tex) {
  if (!tex.gpu || static_cast<GpuTexture*>(tex.gpu.get())->context != context_) {
    auto* g = new GpuTexture;
    g->context = context_;
    glGenTextures(1, &g->id);
    tex.gpu = std::shared_ptr<void>(g, [](void* p) {
      auto* gt = static_cast<GpuTexture*>(p);
      if (gt->context == gLiveContext) glDeleteTextures(1, &gt->id);
      delete gt;
    });
  }
  auto* g = static_cast<GpuTexture*>(tex.gpu.get());
  if (g->version == tex.version) return g->id;
  g->version = tex.version;
  glBindTexture(GL_TEXTURE_2D, g->id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.width(), tex.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, tex.pixels().data());
  bool linear = tex.filter == Texture::Filter::Linear;
  GLint wrap = tex.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  if (tex.mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    // Nearest mip level: nearly the look of trilinear at half the cost on a
    // software renderer.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST);
  } else {
    // Without mip levels the filter must not ask for them, or the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  }
  return g->id;
}

GLuint GpuResources::SkyCube(const Material& sky) {
  auto it = skies_.find(&sky);
  if (it != skies_.end() && it->second.look == sky.sky) return it->second.id;
  // A changed look is baked into the existing texture name, so no second one is made for the same
  // material.
  GLuint id = it != skies_.end() ? it->second.id : 0;
  if (!id) glGenTextures(1, &id);
  auto faces = BakeSky(sky.sky, kSkySize);
  glBindTexture(GL_TEXTURE_CUBE_MAP, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // The six face targets have consecutive values: +X, -X, +Y, -Y, +Z, -Z. BakeSky's faces must
  // come in that order.
  for (int f = 0; f < 6; ++f)
    glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA8, kSkySize, kSkySize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 faces[f].data());
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
  skies_[&sky] = {sky.sky, id};
  return id;
}

}  // namespace ss::gl
