#include "XRender/scenescript/SceneNameHash.h"

uint32_t SceneNameHash(const char* name)
{
    uint32_t hash = 5381;
    if (name == nullptr)
        return hash;
    for (const unsigned char* b = reinterpret_cast<const unsigned char*>(name); *b != 0; ++b)
        hash = (hash * 33u) ^ *b;
    return hash;
}
