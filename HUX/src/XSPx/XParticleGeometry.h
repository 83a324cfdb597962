// The particle geometry of an emitter: six counted, copy-on-write arrays with one element per
// particle slot, the positions (x, y, z, w; w positive while the slot is live) and five
// attribute arrays. Held by its emitter through a counted pointer; the arrays may be shared
// with the renderer's copies and are copied before any write while shared.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XMath/XVector.h"

class HuxArray;

class XParticleGeometry final : public HuxObject<IXUnknown, HUX::OnHeap>
{
public:
    enum Array : uint32_t
    {
        kPositions = 0,
        kAttribute1, // 16 bytes a slot
        kAttribute2, // 12 bytes a slot
        kAttribute3, // 4 bytes a slot
        kAttribute4, // 4 bytes a slot
        kAttribute5, // 4 bytes a slot
        kArrayCount
    };
    static constexpr uint32_t kElementSize[kArrayCount] = {16, 16, 12, 4, 4, 4};

    // Every array starts as the shared empty one. The caller adds the first reference.
    static XParticleGeometry* Create();

    // The field holding an array, for HuxArray::Resize.
    HuxArray** GetField(Array array) { return &m_arrays[array]; }
    HuxArray* GetArray(Array array) const { return m_arrays[array]; }
    uint32_t GetCount(Array array) const;
    // The positions in place; the caller makes the array writable first.
    XVector4f* GetPositions();
    const XVector4f* GetPositions() const;

    HUX_BEGIN_INTERFACE_TABLE(XParticleGeometry)
    HUX_INTERFACE_ENTRY(IXUnknown)
    HUX_END_INTERFACE_TABLE()

private:
    XParticleGeometry();
    ~XParticleGeometry() override;

    HuxArray* m_arrays[kArrayCount];
};
