/*
 * Holds the process-wide store pointer behind the static facade and creates a memory store when
 * Store() finds nothing installed.
 */
#include "platform/store/settings.h"

#include <memory>

namespace ss {

namespace {
SettingsStore* installed = nullptr;
std::unique_ptr<SettingsStore> fallback;
}  // namespace

void Settings::Install(SettingsStore* store) {
  installed = store;
  // The comparison keeps the fallback alive when a caller installs the very store that Store()
  // handed out.
  if (store != fallback.get()) fallback.reset();
}

SettingsStore& Settings::Store() {
  if (!installed) {
    fallback = SettingsStore::OpenInMemory();
    installed = fallback.get();
  }
  return *installed;
}

}  // namespace ss
