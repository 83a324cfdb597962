// Bounding and viewing value types: a sphere (centre and radius), an axis-aligned box (minimum
// and maximum corners), a view frustum (six side distances and whether the projection is
// parallel) and a ray (origin, direction, unbounded or not). Plain data; type infos in
// XMathTypeInfo.h. The frustum and the ray carry three explicit spare bytes after their flag
// so that a value initialised with {} has no undefined bytes to hash or write.
#pragma once

#include <cstddef>
#include <cstdint>

#include "XMath/XVector.h"

struct XBoundSphere
{
    XVector3f center;
    float radius;
};

struct XBoundBox
{
    XVector3f min;
    XVector3f max;
};

struct XFrustum
{
    float left, right, top, bottom, front, back;
    bool parallel;
    uint8_t reserved[3];
};

struct XRay
{
    XVector3f pos;
    XVector3f dir;
    bool infinite;
    uint8_t reserved[3];
};

static_assert(sizeof(XBoundSphere) == 16 && offsetof(XBoundSphere, radius) == 12);
static_assert(sizeof(XBoundBox) == 24 && offsetof(XBoundBox, max) == 12);
static_assert(sizeof(XFrustum) == 28 && offsetof(XFrustum, parallel) == 24);
static_assert(sizeof(XRay) == 28 && offsetof(XRay, dir) == 12 && offsetof(XRay, infinite) == 24);
