/*
 * Holds templates in a map created on first use, so static initialisers may register. Registering
 * a name again replaces its builder, but copies from Get() keep theirs.
 */
#include "platform/engine/template.h"

namespace ss {

std::map<std::string, Template>& Templates::All() {
  static std::map<std::string, Template> all;
  return all;
}

void Templates::Register(const std::string& name, std::function<GameObject*()> build) {
  All()[name] = Template{name, std::move(build)};
}

Template Templates::Get(const std::string& name) {
  auto it = All().find(name);
  return it == All().end() ? Template{} : it->second;
}

bool Templates::Has(const std::string& name) { return All().count(name) > 0; }

}  // namespace ss
