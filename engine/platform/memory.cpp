#include "engine/platform/memory.h"

#include <cstdlib>  // names the C library (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void MapLargeBlocksApart() {
#if defined(__GLIBC__)
    // glibc's own starting value; setting it also stops it from moving while the burst is freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void ReleaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
    // From here on the frames' buffers (a 720 x 1280 picture is 3.5 MiB) and the progress file's
    // are reused from the heap, as glibc's moving thresholds would have settled on, instead of
    // being mapped, or handed back at the heap's top, and faulted in afresh each time. Twice the
    // one is what glibc itself keeps the other at.
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
#endif
}

}  // namespace engine
