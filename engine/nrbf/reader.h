// Reads an MS-NRBF stream (what .NET's BinaryFormatter writes) into a Graph.
// Built for untrusted bytes: every length, count, id and type is checked, nesting and total size
// are bounded, and any fault comes back as an error, never a crash. Method-call records are refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/nrbf/graph.h"
#include "engine/nrbf/result.h"

namespace engine::nrbf {

// The memory one decoded graph may take, in MiB: every member and array element (a run of nulls
// costs one value per null) and every object's own record. A file the standard serializer
// writes for a progress record with a list of a few million slots fits; a header that announces
// billions of elements does not.
inline constexpr size_t kMaxDecodeMiB = 256;

struct DecodeLimits {
    // Records nested inside one another (a struct inside an array inside a struct, ...).
    uint32_t maxDepth = 64;
    // The bound on the graph's memory, in bytes (see kMaxDecodeMiB).
    size_t maxBytes = kMaxDecodeMiB << 20;
};

// Decodes one graph from the stream header to MessageEnd; bytes after MessageEnd are ignored, as
// .NET ignores them. Every reference is resolved (cycles are kept as they are); on failure the
// error says what was wrong and at which offset.
Result<Graph> Decode(std::span<const uint8_t> bytes, const DecodeLimits& limits = {});

}  // namespace engine::nrbf
