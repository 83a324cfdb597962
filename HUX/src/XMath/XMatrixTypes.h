// Matrix value types stored in container fields: 3 x 3, 4 x 3 (affine: rows 0-2 the linear part,
// row 3 the translation, fourth column implicitly (0, 0, 0, 1)) and 4 x 4, all row-major
// floats. Member "m23" of the type info is m[1][2]: names count from 1, indexes from 0.
// The arithmetic lives in XMatrix3, XMatrix43 and XMatrix4, which share these layouts.
#pragma once

struct XMatrix3f
{
    float m[3][3];
};

struct XMatrix43f
{
    float m[4][3];
};

struct XMatrix4f
{
    float m[4][4];
};

static_assert(sizeof(XMatrix3f) == 36 && sizeof(XMatrix43f) == 48 && sizeof(XMatrix4f) == 64);
