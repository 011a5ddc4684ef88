/*
 * Keeps a material's keywords and texture offsets in vectors searched by name. emissive_ mirrors
 * whether "_EMISSION" is in the keyword list, so asking for it needs no string search; a change to
 * the list must keep the two in step.
 */
#include "platform/render/material.h"

#include <algorithm>

namespace ss {

namespace {
constexpr std::string_view kEmission = "_EMISSION";
constexpr std::string_view kMainTex = "_MainTex";
}  // namespace

void Material::EnableKeyword(std::string_view keyword) {
  // Each keyword is stored once, which is why the single erase in DisableKeyword is enough.
  if (IsKeywordEnabled(keyword)) return;
  keywords_.emplace_back(keyword);
  if (keyword == kEmission) emissive_ = true;
}

void Material::DisableKeyword(std::string_view keyword) {
  auto it = std::find(keywords_.begin(), keywords_.end(), keyword);
  if (it == keywords_.end()) return;
  keywords_.erase(it);
  if (keyword == kEmission) emissive_ = false;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::SetTextureOffset(std::string_view property, glm::vec2 offset) {
  if (property == kMainTex) {
    mainTextureOffset = offset;
    return;
  }
  for (auto& [name, o] : otherOffsets_)
    if (name == property) {
      o = offset;
      return;
    }
  // The name is copied, since the caller's view may not outlive the call.
  otherOffsets_.emplace_back(std::string(property), offset);
}

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
  if (property == kMainTex) return mainTextureOffset;
  for (auto& [name, o] : otherOffsets_)
    if (name == property) return o;
  // A name that was never set reads as no offset.
  return {0, 0};
}

void Material::SetTextureScale(std::string_view property, glm::vec2 scale) {
  if (property == kMainTex) mainTextureScale = scale;
}

}  // namespace ss
