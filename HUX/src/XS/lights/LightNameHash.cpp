/*
 * Maps a light name to its hash, treating null like an empty name.
 */
#include "XS/lights/LightNameHash.h"
#include "XBase/HuxNameHash.h"

uint32_t LightNameHash(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return 0;
    return HuxNameHash(name);
}
