// XBinormal3fSet: the binormals of a geometry set's vertices, each as three 32-bit floats
// (XNormal3f), one element per vertex in the bulk array "Normal". Geometry sets share it through
// counted references; the renderer and the scene actions read the elements.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/normalsets/XBinormalSet.h"

extern const CLSID CLSID_XBinormal3fSet;

class XBinormal3fSet : public XBinormalSet
{
public:
    static constexpr uint8_t kFieldCount = 3;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_normal; // XNormal3f

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBinormal3fSet();
    ~XBinormal3fSet() override = default;
};
