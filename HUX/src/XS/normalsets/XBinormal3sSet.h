// XBinormal3sSet: the binormals of a geometry set's vertices, each as three 16-bit integers
// (XNormal3s), one element per vertex in the bulk array "Normal". Geometry sets share it through
// counted references; the renderer and the scene actions read the elements.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/normalsets/XBinormalSet.h"

extern const CLSID CLSID_XBinormal3sSet;

class XBinormal3sSet : public XBinormalSet
{
public:
    static constexpr uint8_t kFieldCount = 3;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_normal; // XNormal3s

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBinormal3sSet();
    ~XBinormal3sSet() override = default;
};
