/*
 * Holds the state of one graph walk and the matrix sums that culling and depth sorting draw on.
 * ResetWalk puts the state at the root; handlers then nest PushMatrix and PopMatrix, with the
 * caller keeping the replaced pointer, so the matrix stack lives in the callers. Both steps raise
 * the matrix serial, which TakeWorldEntry compares to decide whether a shape can share the last
 * matrix entry.
 */
#include "XS/actions/cullsort/XCullSortActionBase.h"

#include "XMath/XMathFunctions.h"
#include "XS/core/XSIdentityMatrix.h"

XCullSortActionBase::XCullSortActionBase() : m_pCurrentMatrix(&kXSIdentityMatrix4f) {}

HRESULT XCullSortActionBase::SetCullDegenerate(const uint8_t* options, uint32_t)
{
    if (options != nullptr)
        m_cullDegenerate = options[0];
    return S_OK;
}

HRESULT XCullSortActionBase::SetPassFilter(uint32_t filter)
{
    m_passFilter = filter;
    return S_OK;
}

HRESULT XCullSortActionBase::SetTime(float time)
{
    m_time = time;
    return S_OK;
}

HRESULT XCullSortActionBase::SetDepthOverride(float depth)
{
    m_depthOverride = depth;
    return S_OK;
}

HRESULT XCullSortActionBase::SetUpdateStamp(uint32_t stamp)
{
    m_updateStamp = stamp;
    return S_OK;
}

const XMatrix4f* XCullSortActionBase::PushMatrix(const XMatrix4f* matrix)
{
    const XMatrix4f* previous = m_pCurrentMatrix;
    m_pCurrentMatrix = matrix;
    ++m_matrixSerial;
    return previous;
}

// Raises the serial instead of restoring it: after a push (1) and a pop (2), shapes back under the
// root matrix get a fresh entry, not the child's.
void XCullSortActionBase::PopMatrix(const XMatrix4f* previous)
{
    m_pCurrentMatrix = previous;
    ++m_matrixSerial;
}

void XCullSortActionBase::ResetWalk()
{
    m_pCurrentMatrix = &kXSIdentityMatrix4f;
    m_matrixSerial = 0;
    m_skinGate = 1;
    m_passFilter = 0;
    m_range = {0, -kRangeLimit, kRangeLimit};
    m_pLastSkeleton = nullptr;
}

bool XCullSortActionBase::IsDegenerate(const XMatrix4f& matrix)
{
    float product = 1.0f;
    for (int r = 0; r < 3; ++r)
    {
        const float* row = matrix.m[r];
        product *= XMath::Sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
    }
    // One collapsed axis is enough, as a zero row makes the product 0; three rows of length 0.0005
    // give 1.25e-10, also below the limit.
    return product < 1e-9f;
}

float XCullSortActionBase::DepthOf(const XMatrix4f& matrix, const XBoundSphere& bounds)
{
    const auto& m = matrix.m;
    const XVector3f& c = bounds.center;
    return c.x * m[0][2] + c.y * m[1][2] + c.z * m[2][2] + m[3][2];
}

void XCullSortActionBase::MultiplyDepthColumn(XMatrix4f& out, const XMatrix4f& world, const XMatrix4f& view)
{
    const auto& a = world.m;
    const auto& b = view.m;
    for (int r = 0; r < 4; ++r)
        out.m[r][2] = a[r][0] * b[0][2] + a[r][1] * b[1][2] + a[r][2] * b[2][2] + a[r][3] * b[3][2];
}
