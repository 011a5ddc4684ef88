#pragma once
// Stored strings are arbitrary bytes, but trace lines are JSON, which must be
// valid UTF-8: this makes any text safe to put in one.
#include <string>
#include <string_view>

namespace ss {

// `text` with every byte that is not part of a well-formed UTF-8 sequence
// replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

}  // namespace ss
