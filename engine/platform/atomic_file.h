// Replacing a file so that a crash, a full disk or a failed write never leaves it half written:
// the bytes go to a fresh temporary file beside it, are flushed to disk, and the temporary is
// renamed over the old file. It does not lock the file or keep earlier versions.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

struct WriteFailure {
    int error = 0;        // the errno of the step that failed
    std::string message;  // "cannot create …: No space left on device"
};

// Writes `bytes` to a new temporary file beside `path` (`path` + ".tmp-<pid>-<n>", created
// exclusively, never through a link, and locked while it is written), flushes it (fsync),
// renames it over `path` and flushes the folder. Returns none on success; on failure the reason,
// with the old file at `path` untouched and the temporary removed.
std::optional<WriteFailure> WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// Removes the temporary files earlier runs left beside `path` (a run killed in the middle of a
// save leaves one), but never one that a running copy of the program still holds locked.
// Returns how many it removed.
int RemoveStaleTemporaryFiles(const std::string& path);

// What a failed write means to the player, in a few words: "disk full", "the data folder is
// read-only", …
std::string DescribeWriteError(int error);

}  // namespace engine
