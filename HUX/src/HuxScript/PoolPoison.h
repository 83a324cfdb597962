// The datum system's pools hand out storage carved from their own blocks: under AddressSanitizer
// a free slot is poisoned, so that a use after its return is caught as the allocator's would be.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define HUX_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define HUX_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define HUX_POISON(p, n) ((void)(p), (void)(n))
#define HUX_UNPOISON(p, n) ((void)(p), (void)(n))
#endif
