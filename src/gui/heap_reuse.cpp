#include "heap_reuse.h"

#include <cstdlib>  // defines __GLIBC__ with the C library's own headers
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qalcor {

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Every block comes from the heap rather than from a mapping of its own (glibc still
    // maps one where the heap cannot grow), and up to 256 MiB of free memory at the heap's
    // top stays mapped.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

}  // namespace qalcor
