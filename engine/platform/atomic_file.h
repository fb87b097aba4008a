// Replacing a file so that a crash, a full disk or a failed write never leaves it half written:
// the bytes go to a temporary file beside it, are flushed to disk, and the temporary is renamed
// over the old file. It does not lock the file or keep earlier versions.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

// Writes `bytes` to `path + ".tmp"`, flushes it (fsync), renames it over `path` and flushes the
// folder. Returns none on success; on failure the reason, with the old file at `path` untouched
// and the temporary removed.
std::optional<std::string> WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace engine
