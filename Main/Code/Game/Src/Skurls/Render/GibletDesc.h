// GibletDesc: the parameters of one kind of giblet (a small piece of debris an explosion throws):
// its type name, how many counted bounces settle it, the factor from the body's spin to the
// mesh's turn and the sound of a hard bounce. Each giblet embeds one.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

class GibletDesc
{
public:
    GibletDesc();
    virtual ~GibletDesc() = default;
    GibletDesc(const GibletDesc&) = default;
    GibletDesc& operator=(const GibletDesc&) = default;

    XString name;
    // 0: bounces are not counted.
    uint32_t maxBounces = 100;
    float spinScale = 1.0f;
    // Empty: a hard bounce is silent.
    XString bounceSound;
};
