// The renderer's answer to "which slot does this name have?" when a scene container caches
// parameter slots (uniforms, vertex inputs, textures): a function over the reflection data of
// the compiled shader library, with its context. It answers -1 for a name the library lacks.
#pragma once

#include <cstdint>

typedef int32_t (*XSSlotLookup)(void* context, const char* name);
