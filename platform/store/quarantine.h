#pragma once
// Moving an unreadable store out of the way, so that a fresh one can start
// without destroying what might still be recovered by hand.
#include <filesystem>
#include <string>

namespace ss {

// Renames `file` to `<file>.corrupt-<UTC yyyymmdd-hhmmss>` (with a counter if
// that name is taken) and its -wal/-shm companions to the same name plus
// -wal/-shm, so the three still open together as one database. Returns the
// new path of the main file, or an empty path (and *error) if it could not
// be moved; companions that fail to move are removed only if the main file
// moved, since a stale log must not attach to the fresh store.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string* error);

}  // namespace ss
