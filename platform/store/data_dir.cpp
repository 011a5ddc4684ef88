#include "platform/store/data_dir.h"

#include <cstdlib>
#include <system_error>

namespace ss {

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::filesystem::path Choose(const std::string& cliOverride) {
  if (!cliOverride.empty()) return cliOverride;
  if (std::string v = Env("SHIFTSTRIKE_DATA_DIR"); !v.empty()) return v;
  if (std::filesystem::path xdg = Env("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "shiftstrike";
  if (std::string home = Env("HOME"); !home.empty()) {
    return std::filesystem::path(home) / ".local" / "share" / "shiftstrike";
  }
  // No home at all (a bare service account): keep progress beside the
  // working folder rather than nowhere.
  return std::filesystem::path(".shiftstrike");
}

}  // namespace

std::filesystem::path ResolveDataDir(const std::string& cliOverride) {
  std::filesystem::path dir = Choose(cliOverride);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

}  // namespace ss
