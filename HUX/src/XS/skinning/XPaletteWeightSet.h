// XPaletteWeightSet: bone weights with, per weight, the index of the palette bone it applies
// to ("Indices", one byte each). The renderer keeps its handles of the two uploaded arrays in
// the runtime fields, -1 until it has them and after every read.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/skinning/XWeightSet.h"

extern const CLSID CLSID_XPaletteWeightSet;

class XPaletteWeightSet : public XWeightSet
{
public:
    static constexpr uint8_t kFieldCount = XWeightSet::kFieldCount + 3;
    static constexpr int32_t kNoHandle = -1;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_indices; // Uint8
    int32_t m_slIndexHandle = kNoHandle;
    int32_t m_slWeightHandle = kNoHandle;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPaletteWeightSet();
    // The indices go before the weight-set part releases the weights.
    ~XPaletteWeightSet() override = default;
};
