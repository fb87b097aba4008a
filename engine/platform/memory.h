// How the C library's allocator treats the large short-lived buffers of start-up, where it can be
// told. It frees nothing the program holds.
#pragma once

namespace engine {

// Call before a burst of buffers several MiB large that are freed again soon (start-up reading
// its content files): from then on a large block is mapped on its own and goes back to the system
// when freed. Without this, glibc raises its threshold for that on the first such free and serves
// later large blocks from its heap, which keeps their pages. A no-op elsewhere.
void MapLargeBlocksApart();

// After such a burst: returns the free pages the allocator still holds, and lets blocks up to a
// few MiB come from its heap again. A no-op elsewhere.
void ReleaseFreedMemory();

}  // namespace engine
