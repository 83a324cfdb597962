// Vector value types of two to four components, as 32-bit floats (f), 16-bit signed integers
// (s) or 8-bit signed integers (b). Plain data with fixed layouts; the row-vector arithmetic on
// them is in XVector4.h and the matrix classes, their type infos in XMathTypeInfo.h.
#pragma once

#include <cstdint>

struct XVector2f
{
    float x, y;
};
struct XVector3f
{
    float x, y, z;
};
struct XVector4f
{
    float x, y, z, w;
};
struct XVector2s
{
    int16_t x, y;
};
struct XVector3s
{
    int16_t x, y, z;
};
struct XVector4s
{
    int16_t x, y, z, w;
};
struct XVector2b
{
    int8_t x, y;
};
struct XVector3b
{
    int8_t x, y, z;
};
struct XVector4b
{
    int8_t x, y, z, w;
};

static_assert(sizeof(XVector2f) == 8);
static_assert(sizeof(XVector3f) == 12);
static_assert(sizeof(XVector4f) == 16);
static_assert(sizeof(XVector2s) == 4);
static_assert(sizeof(XVector3s) == 6);
static_assert(sizeof(XVector4s) == 8);
static_assert(sizeof(XVector2b) == 2);
static_assert(sizeof(XVector3b) == 3);
static_assert(sizeof(XVector4b) == 4);
