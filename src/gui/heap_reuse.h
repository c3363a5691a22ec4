#pragma once
// The window evaluates and lays out the whole entry on every keystroke. With a long pasted
// text that means tens of megabytes allocated and freed per keystroke; glibc hands blocks
// that large back to the system at once, so every keystroke paid for fresh pages again.

#include <cstddef>

namespace qalcor {

// Keeps freed memory of up to a few hundred megabytes in the process for the next
// keystroke instead of returning it at once. Call before the first allocation of size.
void keepFreedMemoryForReuse();

// After a long text has arrived and been laid out. The first keystrokes on it evaluate the
// new text while the old layout is still alive, and the paste's freed evaluation memory has
// gone to that layout: they touched about 20 MB of fresh pages per megabyte of entry
// (4,600 page faults, 50 ms here). This touches that much free memory now, at the heap's
// top, where those evaluations then find it. Nothing without glibc's heap.
void touchHeapForNextKeystroke(std::size_t entryBytes);

}  // namespace qalcor
