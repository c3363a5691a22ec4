#pragma once
// The window evaluates and lays out the whole entry on every keystroke. With a long pasted
// text that means tens of megabytes allocated and freed per keystroke; glibc hands blocks
// that large back to the system at once, so every keystroke paid for fresh pages again.

namespace qalcor {

// Keeps freed memory of up to a few hundred megabytes in the process for the next
// keystroke instead of returning it at once. Call before the first allocation of size.
void keepFreedMemoryForReuse();

}  // namespace qalcor
