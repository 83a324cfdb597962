#include "XS/lights/LightNameHash.h"

uint32_t LightNameHash(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return 0;
    uint32_t hash = 5381;
    for (const unsigned char* b = reinterpret_cast<const unsigned char*>(name); *b != 0; ++b)
        hash = (hash * 33) ^ *b;
    return hash;
}
