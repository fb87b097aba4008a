#include "engine/platform/memory.h"

#include <cstdlib>  // names the C library (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void MapLargeBlocksApart() {
#if defined(__GLIBC__)
    // glibc's own starting value; setting it also stops it from moving.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void ReleaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
