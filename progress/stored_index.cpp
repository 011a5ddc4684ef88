#include "progress/stored_index.h"

#include "platform/engine/trace.h"
#include "platform/store/settings.h"

int IndexOrZero(int value, std::size_t count, std::string_view what) {
  if (value >= 0 && static_cast<std::size_t>(value) < count) return value;
  ss::Trace::Event("stored_index_out_of_range",
                   {{"key", what}, {"value", value}, {"count", count}, {"used", 0}});
  return 0;
}

int ReadStoredIndex(std::string_view key, std::size_t count) {
  return IndexOrZero(ss::Settings::GetInt(key), count, key);
}
