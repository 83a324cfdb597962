// IXBoundAction: the bound action's interface: the results of the last walk (the sphere and box
// of the node handled last, the box over everything the walk met), the options that persist
// across walks, and the state operations its handlers share. Implemented by XBoundAction.
#pragma once

#include <cstdint>

#include "XMath/XBounds.h"
#include "XMath/XMatrixTypes.h"
#include "XS/actions/filters/IXGraphFilterAction.h"

extern const IID IID_IXBoundAction;

class IXBoundAction : public IXGraphFilterAction
{
public:
    // Which kinds a walk turns static once computed: bit 0 geometry sets, bit 1 shapes, bit 3
    // interior nodes and groups (bit 2 means nothing).
    static constexpr uint32_t kStaticGeometry = 0x1;
    static constexpr uint32_t kStaticShapes = 0x2;
    static constexpr uint32_t kStaticInteriors = 0x8;

    virtual HRESULT SetBoundFlags(uint32_t flags) = 0;
    virtual uint32_t GetBoundFlags() = 0;
    // The sphere of the node handled last (radius < 0: empty).
    virtual XBoundSphere* GetBoundSphere() = 0;
    // The box of the geometry handled last.
    virtual XBoundBox* GetBoundBox() = 0;
    // The union of the boxes added during the walk.
    virtual XBoundBox* GetTotalBox() = 0;
    // The current sphere becomes the sphere moved by the matrix, its radius scaled by the
    // largest axis length unless that is within 1% of 1. The sphere may be the current one.
    virtual HRESULT SetTransformedBoundSphere(const XBoundSphere& sphere, const XMatrix43f& matrix) = 0;
    // Non-zero: groups in static mode are computed once more by the next walks.
    virtual HRESULT SetRecomputeStatic(uint32_t recompute) = 0;
    // The current sphere, and as the current box the cube around it (empty for an empty sphere).
    virtual HRESULT SetBoundSphere(const XBoundSphere& sphere) = 0;
    // The current box, and as the current sphere the one through its corners.
    virtual HRESULT SetBoundBox(const XBoundBox& box) = 0;
    virtual HRESULT ExpandTotalBox(const XBoundBox& box) = 0;
    // The transform from the node being walked to the node the action was applied to.
    virtual XMatrix43f* GetMatrix() = 0;
    // current = matrix followed by current.
    virtual HRESULT ConcatMatrix(const XMatrix43f& matrix) = 0;
    virtual HRESULT SetMatrix(const XMatrix43f& matrix) = 0;
};
