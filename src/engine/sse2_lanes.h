#pragma once
// Two double lanes at a time where the target has SSE2 (every x86-64 compiler's baseline);
// elsewhere the callers take one value at a time.
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define QALCOR_SSE2_LANES 1
#endif
