#pragma once
// A template is a named builder of an object hierarchy (an enemy, a
// projectile, an explosion). Content defines them; game code holds them in
// fields and instantiates them. The hierarchy wakes only once it is complete.
#include <functional>
#include <map>
#include <string>

namespace ss {

class GameObject;

struct Template {
  std::string name;
  std::function<GameObject*()> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

// Content registers its templates here by name, so that data files can name
// them.
class Templates {
 public:
  static void Register(const std::string& name, std::function<GameObject*()> build);
  static Template Get(const std::string& name);  // empty when unknown
  static bool Has(const std::string& name);

 private:
  static std::map<std::string, Template>& All();
};

}  // namespace ss
