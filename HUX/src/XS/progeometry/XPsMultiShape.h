// XPsMultiShape: a programmable shape drawn as several batches with one shader instance: the
// shape draws its shader, uniforms and geometry as any programmable shape, then each batch
// (a geometry set with uniforms of its own) in order.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/progeometry/XPsShape.h"

extern const CLSID CLSID_XPsMultiShape;

class XPsGeoBatch;

class XPsMultiShape : public XPsShape
{
public:
    static constexpr uint8_t kFieldCount = XPsShape::kFieldCount + 1;

    static XContainerClass* GetStaticClass();

    uint32_t GetBatchCount() const { return m_batches.GetCount(); }
    // The batch at index, or null (also for an element of another class).
    XPsGeoBatch* GetBatch(uint32_t index) const;

    HuxArrayRef<HuxContainerArray> m_batches;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsMultiShape() = default;
    ~XPsMultiShape() override = default;
};
