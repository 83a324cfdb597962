// XBinormal4fSet: the binormals of a geometry set's vertices, each as four 32-bit floats
// (XNormal4f), one element per vertex in the bulk array "Normal". Geometry sets share it through
// counted references; the renderer and the scene actions read the elements.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/normalsets/XBinormalSet.h"

extern const CLSID CLSID_XBinormal4fSet;

class XBinormal4fSet : public XBinormalSet
{
public:
    static constexpr uint8_t kFieldCount = 3;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_normal; // XNormal4f

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBinormal4fSet();
    ~XBinormal4fSet() override = default;
};
