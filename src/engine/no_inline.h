#pragma once
// Keeps a function out of its callers, where inlining a rare path into a hot one costs the
// hot one more than the call would.
#if defined(__GNUC__)
#define QALCOR_NOINLINE [[gnu::noinline]]
#elif defined(_MSC_VER)
#define QALCOR_NOINLINE __declspec(noinline)
#else
#define QALCOR_NOINLINE
#endif
