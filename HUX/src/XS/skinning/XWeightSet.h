// XWeightSet: the bone weights of a skinned geometry set's vertices, "WeightCount" weights per
// vertex laid end to end in "Weight". Geometry sets reference it in "WeightSet"; the palette
// weight set adds the bone indices the weights apply to.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/vertexsets/XVertexDataSet.h"

extern const CLSID CLSID_XWeightSet;

class XWeightSet : public XVertexDataSet
{
public:
    static constexpr uint8_t kFieldCount = XVertexDataSet::kFieldCount + 2;

    static XContainerClass* GetStaticClass();

    uint16_t m_weightCount = 0;
    HuxArrayRef<HuxArray> m_weight; // Float32

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XWeightSet() = default;
    ~XWeightSet() override = default;
};
