/*
 * Bounds a stored index by the size of the list it picks from.
 */
#include "progress/stored_index.h"

#include "platform/engine/trace.h"
#include "platform/store/settings.h"

// An empty list (count 0) also yields 0, so callers must check for emptiness before indexing.
int ReadStoredIndex(std::string_view key, std::size_t count) {
  int value = ss::Settings::GetInt(key);
  if (value >= 0 && static_cast<std::size_t>(value) < count) return value;
  ss::Trace::Event("stored_index_out_of_range", {{"key", key}, {"value", value}, {"count", count}, {"used", 0}});
  return 0;
}
