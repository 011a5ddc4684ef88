#pragma once
// A material: a named look shared by renderers. Base colour, an optional main
// texture with its offset and scale, emission (on only while the "_EMISSION"
// keyword is enabled), and how it is shaded. Renderers share materials; a
// renderer that changes its look on its own asks for its own copy
// (Renderer::OwnMaterial).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace ss {

class Texture;

enum class Shading {
  Lit,          // sun, lamps, shadows, fog
  Unlit,        // flat colour (sky-lit signs, UI in the world)
  Transparent,  // lit, alpha-blended, drawn after the opaque pass
  Sky,          // a procedural sky box (see SkyLook)
};

// What a sky box material paints: a gradient from zenith to horizon to the
// ground, a sun (or moon) disc, clouds and stars. Baked once into a cube map.
struct SkyLook {
  glm::vec3 zenith{0.25f, 0.45f, 0.85f};
  glm::vec3 horizon{0.75f, 0.85f, 0.95f};
  glm::vec3 ground{0.35f, 0.33f, 0.30f};
  glm::vec3 sunColor{1.0f, 0.95f, 0.85f};
  glm::vec3 sunDirection{-0.4f, -0.6f, -0.5f};  // the way the light travels
  float sunSize = 0.04f;   // disc radius, radians
  float clouds = 0.4f;     // 0 clear .. 1 overcast
  glm::vec3 cloudColor{1, 1, 1};
  float stars = 0;         // 0 none .. 1 full night sky
  unsigned seed = 1;
  // How the sky lights the scene (when RenderSettings follow the sky).
  float ambient = 1;       // strength of the sky's ambient light
  float fogStart = 80;     // metres; fogEnd <= fogStart: no fog
  float fogEnd = 450;
  bool operator==(const SkyLook&) const = default;
};

struct Material {
  std::string name;
  glm::vec4 color{1, 1, 1, 1};

  Shading shading = Shading::Lit;
  std::shared_ptr<Texture> mainTexture;
  glm::vec2 mainTextureOffset{0, 0};
  glm::vec2 mainTextureScale{1, 1};
  glm::vec3 emissionColor{0, 0, 0};
  float smoothness = 0.25f;  // 0 matte .. 1 glossy highlight
  SkyLook sky;               // used when shading is Sky

  Material() = default;
  Material(std::string n, glm::vec4 c) : name(std::move(n)), color(c) {}

  // Shader keywords. "_EMISSION" switches the emission term.
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& keywords() const { return keywords_; }
  bool emissive() const { return emissive_; }

  // Texture offset and scale by property name; "_MainTex" is the main
  // texture, other names are kept but not drawn.
  void SetTextureOffset(std::string_view property, glm::vec2 offset);
  glm::vec2 GetTextureOffset(std::string_view property) const;
  void SetTextureScale(std::string_view property, glm::vec2 scale);

 private:
  std::vector<std::string> keywords_;
  std::vector<std::pair<std::string, glm::vec2>> otherOffsets_;
  bool emissive_ = false;
};

using MaterialList = std::vector<std::shared_ptr<Material>>;

}  // namespace ss
