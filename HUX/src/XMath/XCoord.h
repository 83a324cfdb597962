// Coordinate value types (positions, texture coordinates) of one to four components, as
// 32-bit floats (f), 16-bit signed integers (s) or 8-bit signed integers (b). Plain data with
// fixed layouts; their type infos (XMathTypeInfo.h) move them through streams and text.
#pragma once

#include <cstdint>

struct XCoord1f
{
    float x;
};
struct XCoord2f
{
    float x, y;
};
struct XCoord3f
{
    float x, y, z;
};
struct XCoord4f
{
    float x, y, z, w;
};
struct XCoord1s
{
    int16_t x;
};
struct XCoord2s
{
    int16_t x, y;
};
struct XCoord3s
{
    int16_t x, y, z;
};
struct XCoord4s
{
    int16_t x, y, z, w;
};
struct XCoord1b
{
    int8_t x;
};
struct XCoord2b
{
    int8_t x, y;
};
struct XCoord3b
{
    int8_t x, y, z;
};
struct XCoord4b
{
    int8_t x, y, z, w;
};

static_assert(sizeof(XCoord1f) == 4);
static_assert(sizeof(XCoord2f) == 8);
static_assert(sizeof(XCoord3f) == 12);
static_assert(sizeof(XCoord4f) == 16);
static_assert(sizeof(XCoord1s) == 2);
static_assert(sizeof(XCoord2s) == 4);
static_assert(sizeof(XCoord3s) == 6);
static_assert(sizeof(XCoord4s) == 8);
static_assert(sizeof(XCoord1b) == 1);
static_assert(sizeof(XCoord2b) == 2);
static_assert(sizeof(XCoord3b) == 3);
static_assert(sizeof(XCoord4b) == 4);
