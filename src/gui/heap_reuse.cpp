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

void touchHeapForNextKeystroke(std::size_t entryBytes) {
#if defined(__GLIBC__)
    // The compiled sequence takes 16 bytes a character and the rewriting's copies a few
    // more; twice the sequence covers what the first keystrokes found missing.
    constexpr std::size_t kBytesPerCharacter = 32;
    constexpr std::size_t kPage = 4096;
    const std::size_t bytes = entryBytes * kBytesPerCharacter;
    auto* block = static_cast<volatile char*>(std::malloc(bytes));
    if (block == nullptr) return;
    for (std::size_t at = 0; at < bytes; at += kPage)
        block[at] = 0;
    std::free(const_cast<char*>(block));  // back to the heap's top, which stays mapped
#else
    (void)entryBytes;
#endif
}

}  // namespace qalcor
