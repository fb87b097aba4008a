// Writes a Graph as an MS-NRBF stream, laid out the way .NET's BinaryFormatter lays it out: the
// same record kinds, object ids, record order, metadata reuse and null runs, so a graph that mirrors
// a .NET object graph (node for object, shared node for shared object) comes out byte for byte.
// It does not build graphs from program objects; the caller does that.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/nrbf/graph.h"
#include "engine/nrbf/result.h"

namespace engine::nrbf {

// Encodes `graph` from its root. Fails, writing nothing, if the root is not a node, a node index
// is out of range, a member count or element count does not match its metadata, a primitive slot
// holds anything but a primitive of its declared type, or structs nest deeper than 64.
Result<std::vector<uint8_t>> Encode(const Graph& graph);

// Encode into `out`, replacing what it held but keeping its capacity, so that writing the same
// graph again allocates nothing; returns the byte count. On failure `out` is left empty.
Result<size_t> EncodeInto(const Graph& graph, std::vector<uint8_t>& out);

}  // namespace engine::nrbf
