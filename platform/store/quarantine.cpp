/*
 * Renames a database file to a time-stamped name beside it, trying numbered names until one is
 * free, and takes its log companions along once the main rename has succeeded.
 */
#include "platform/store/quarantine.h"

#include <ctime>
#include <system_error>

namespace ss {

namespace {

std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

bool Exists(const std::filesystem::path& p) {
  std::error_code ec;
  // Looks at the directory entry itself, so a dangling symbolic link still counts as a taken name;
  // a status error reads as absent instead of throwing.
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

}  // namespace

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string* error) {
  const std::string base = file.string() + ".corrupt-" + Stamp();
  std::string target = base;
  // Two bad files within one second (or a clock set back) must not overwrite
  // an earlier one.
  for (int n = 2; Exists(target) || Exists(target + "-wal"); ++n) target = base + "-" + std::to_string(n);

  std::error_code ec;
  std::filesystem::rename(file, target, ec);
  if (ec) {
    if (error) *error = ec.message();
    return {};
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path companion = file.string() + suffix;
    if (!Exists(companion)) continue;
    std::filesystem::rename(companion, target + suffix, ec);
    if (ec) std::filesystem::remove(companion, ec);
  }
  return target;
}

}  // namespace ss
