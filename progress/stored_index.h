#pragma once
// Stored indexes (pair, level, weapon, mode) are used to pick from lists the
// scene holds. A value outside its list - an old save, a hand edit, a level
// table that shrank - must never crash the game: it reads as 0 and the trace
// says so.
#include <cstddef>
#include <string_view>

int ReadStoredIndex(std::string_view key, std::size_t count);
