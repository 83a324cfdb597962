/*
 * Gives every array field a counted reference to the shared empty array, so a new geometry can
 * answer counts without null checks.
 */
#include "XSPx/XParticleGeometry.h"

#include <new>

#include "XCtr/HuxArray.h"

// GetPositions reads the raw elements as XVector4f; with differing sizes, slots after the first
// would be misread.
static_assert(sizeof(XVector4f) == XParticleGeometry::kElementSize[XParticleGeometry::kPositions]);

XParticleGeometry* XParticleGeometry::Create()
{
    // Null when the allocation fails.
    return new (std::nothrow) XParticleGeometry();
}

XParticleGeometry::XParticleGeometry()
{
    for (HuxArray*& array : m_arrays)
    {
        array = HuxArrayManager::Plain().GetEmpty();
        array->AddRef();
    }
}

XParticleGeometry::~XParticleGeometry()
{
    for (HuxArray*& array : m_arrays)
    {
        array->Release();
        array = nullptr;
    }
}

uint32_t XParticleGeometry::GetCount(Array array) const
{
    return m_arrays[array]->GetCount();
}

XVector4f* XParticleGeometry::GetPositions()
{
    return m_arrays[kPositions]->GetElementsAs<XVector4f>();
}

const XVector4f* XParticleGeometry::GetPositions() const
{
    return m_arrays[kPositions]->GetElementsAs<XVector4f>();
}
