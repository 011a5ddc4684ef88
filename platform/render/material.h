#pragma once
// A material: a named look shared by renderers (base colour for now; the
// renderer adds textures, emission and offsets).
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace ss {

struct Material {
  std::string name;
  glm::vec4 color{1, 1, 1, 1};
};

using MaterialList = std::vector<std::shared_ptr<Material>>;

}  // namespace ss
