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

struct DecodeLimits {
    // Records nested inside one another (a struct inside an array inside a struct, ...).
    uint32_t maxDepth = 64;
    // Members and array elements in the whole graph; a run of nulls costs one per null.
    size_t maxValues = size_t{1} << 21;
};

// Decodes one graph from the stream header to MessageEnd; bytes after MessageEnd are ignored, as
// .NET ignores them. Every reference is resolved (cycles are kept as they are); on failure the
// error says what was wrong and at which offset.
Result<Graph> Decode(std::span<const uint8_t> bytes, const DecodeLimits& limits = {});

}  // namespace engine::nrbf
