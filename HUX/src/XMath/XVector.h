// Vector value types of two to four components, as 32-bit floats (f), 16-bit signed integers
// (s) or 8-bit signed integers (b). Plain data with fixed layouts; the row-vector arithmetic on
// them is in XVector4.h and the matrix classes, their type infos in XMathTypeInfo.h.
//
// Each type has a defaulted default constructor and one taking every component, so both
// `XVector2f{x, y}` and `XVector2f(x, y)` build with every compiler (parenthesised aggregate
// initialisation is not in every compiler the trees use). The defaulted constructor keeps the
// types trivial: `XVector2f v;` leaves the components uninitialised, `XVector2f v{}` zeroes
// them, and they stay trivially copyable with standard layout, so streams, fields and unions
// may keep copying their bytes.
#pragma once

#include <cstdint>
#include <type_traits>

struct XVector2f
{
    float x, y;
    XVector2f() = default;
    constexpr XVector2f(float x_, float y_) : x(x_), y(y_) {}
};
struct XVector3f
{
    float x, y, z;
    XVector3f() = default;
    constexpr XVector3f(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};
struct XVector4f
{
    float x, y, z, w;
    XVector4f() = default;
    constexpr XVector4f(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};
struct XVector2s
{
    int16_t x, y;
    XVector2s() = default;
    constexpr XVector2s(int16_t x_, int16_t y_) : x(x_), y(y_) {}
};
struct XVector3s
{
    int16_t x, y, z;
    XVector3s() = default;
    constexpr XVector3s(int16_t x_, int16_t y_, int16_t z_) : x(x_), y(y_), z(z_) {}
};
struct XVector4s
{
    int16_t x, y, z, w;
    XVector4s() = default;
    constexpr XVector4s(int16_t x_, int16_t y_, int16_t z_, int16_t w_) : x(x_), y(y_), z(z_), w(w_) {}
};
struct XVector2b
{
    int8_t x, y;
    XVector2b() = default;
    constexpr XVector2b(int8_t x_, int8_t y_) : x(x_), y(y_) {}
};
struct XVector3b
{
    int8_t x, y, z;
    XVector3b() = default;
    constexpr XVector3b(int8_t x_, int8_t y_, int8_t z_) : x(x_), y(y_), z(z_) {}
};
struct XVector4b
{
    int8_t x, y, z, w;
    XVector4b() = default;
    constexpr XVector4b(int8_t x_, int8_t y_, int8_t z_, int8_t w_) : x(x_), y(y_), z(z_), w(w_) {}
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

namespace XVectorDetail
{
template <typename... Vectors>
constexpr bool kPlainData = ((std::is_trivial_v<Vectors> && std::is_standard_layout_v<Vectors>) && ...);
} // namespace XVectorDetail
static_assert(XVectorDetail::kPlainData<XVector2f, XVector3f, XVector4f, XVector2s, XVector3s, XVector4s,
                                        XVector2b, XVector3b, XVector4b>,
              "the vector types are copied as bytes");
