/*
 * Forwards to the common name hash and answers its result unchanged.
 */
#include "XRender/scenescript/SceneNameHash.h"
#include "XBase/HuxNameHash.h"

uint32_t SceneNameHash(const char* name)
{
    return HuxNameHash(name);
}
