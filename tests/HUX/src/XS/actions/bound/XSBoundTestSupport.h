// Test helper for the bound action: a new action by class id, shapes over coordinate sets,
// shapes that answer a stored sphere, and bit-exact comparisons of spheres and boxes.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "XBase/Huxmo.h"
#include "XMath/XCoord.h"
#include "XMath/XMathFunctions.h"
#include "XS/actions/bound/XBoundAction.h"
#include "XS/geometry/XGeoSet.h"
#include "XS/nodes/XShape.h"
#include "XS/vertexsets/XCoord3fSet.h"
#include "HUX/src/XS/XSPsTestSupport.h"
#include "HUX/src/XS/actions/XSActionTestSupport.h"

namespace XSTest
{
// Supplies the bound tests with an action made through the class factory, minimal geometry and
// shapes, and comparisons of spheres and boxes. The builders nest: Coords feeds GeoSetOf, which
// feeds ShapeOf, while StaticSphere skips geometry altogether.
inline HuxPtr<IXBoundAction> NewBoundAction()
{
    HuxPtr<IXBoundAction> action;
    // EXPECT rather than ASSERT, because googletest's fatal checks need a function that returns
    // void. After a failure the pointer is still returned as it stands.
    EXPECT_EQ(
        Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBoundAction, &IID_IXBoundAction, action.ReceiveVoid()),
        S_OK);
    return action;
}

inline HuxPtr<XCoord3fSet> Coords(const std::vector<XCoord3f>& points)
{
    HuxPtr<XCoord3fSet> set = Make<XCoord3fSet>();
    FillArray<XCoord3f>(set, "Coord", points);
    return set;
}

// The coordinate set may be null, which gives a set without points.
inline HuxPtr<XGeoSet> GeoSetOf(XContainer* coordSet)
{
    HuxPtr<XGeoSet> set = Make<XGeoSet>();
    set->m_coordSet = Ref(coordSet);
    return set;
}

inline HuxPtr<XShape> ShapeOf(XContainer* geometry)
{
    HuxPtr<XShape> shape = Make<XShape>();
    shape->m_geometry = Ref(geometry);
    return shape;
}

// A shape in static mode: the walk takes its stored sphere.
inline HuxPtr<XShape> StaticSphere(const XBoundSphere& sphere)
{
    HuxPtr<XShape> shape = Make<XShape>();
    shape->m_bounds = sphere;
    shape->m_boundMode = kUpdateModeStatic;
    return shape;
}

// Exposes the exact representation, so 0.0 and -0.0 count as different and a NaN matches one with
// the same bits.
inline uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// Each component is checked on its own, so one run reports all that differ, with their float
// values.
inline void ExpectSphere(const XBoundSphere& actual, const XBoundSphere& expected)
{
    EXPECT_EQ(Bits(actual.center.x), Bits(expected.center.x))
        << actual.center.x << " vs " << expected.center.x;
    EXPECT_EQ(Bits(actual.center.y), Bits(expected.center.y))
        << actual.center.y << " vs " << expected.center.y;
    EXPECT_EQ(Bits(actual.center.z), Bits(expected.center.z))
        << actual.center.z << " vs " << expected.center.z;
    EXPECT_EQ(Bits(actual.radius), Bits(expected.radius)) << actual.radius << " vs " << expected.radius;
}

inline void ExpectBox(const XBoundBox& actual, const XBoundBox& expected)
{
    const float a[6] = {actual.min.x, actual.min.y, actual.min.z, actual.max.x, actual.max.y, actual.max.z};
    const float e[6] = {expected.min.x, expected.min.y, expected.min.z,
                        expected.max.x, expected.max.y, expected.max.z};
    // Components 0 to 2 are the minimum's x, y and z, and 3 to 5 the maximum's.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Bits(a[i]), Bits(e[i])) << "component " << i << ": " << a[i] << " vs " << e[i];
}
} // namespace XSTest
