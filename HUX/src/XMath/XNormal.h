// Normal value types of two to four components, as 32-bit floats (f), 16-bit signed integers
// (s) or 8-bit signed integers (b). The same layouts as the coordinates; the name tells the
// reader what the numbers mean. Type infos in XMathTypeInfo.h.
#pragma once

#include <cstdint>

struct XNormal2f
{
    float x, y;
};
struct XNormal3f
{
    float x, y, z;
};
struct XNormal4f
{
    float x, y, z, w;
};
struct XNormal2s
{
    int16_t x, y;
};
struct XNormal3s
{
    int16_t x, y, z;
};
struct XNormal4s
{
    int16_t x, y, z, w;
};
struct XNormal2b
{
    int8_t x, y;
};
struct XNormal3b
{
    int8_t x, y, z;
};
struct XNormal4b
{
    int8_t x, y, z, w;
};

static_assert(sizeof(XNormal2f) == 8);
static_assert(sizeof(XNormal3f) == 12);
static_assert(sizeof(XNormal4f) == 16);
static_assert(sizeof(XNormal2s) == 4);
static_assert(sizeof(XNormal3s) == 6);
static_assert(sizeof(XNormal4s) == 8);
static_assert(sizeof(XNormal2b) == 2);
static_assert(sizeof(XNormal3b) == 3);
static_assert(sizeof(XNormal4b) == 4);
