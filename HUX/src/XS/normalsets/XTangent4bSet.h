// XTangent4bSet: the tangents of a geometry set's vertices, each as four 8-bit integers
// (XNormal4b), one element per vertex in the bulk array "Normal". Geometry sets share it through
// counted references; the renderer and the scene actions read the elements.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/normalsets/XTangentSet.h"

extern const CLSID CLSID_XTangent4bSet;

class XTangent4bSet : public XTangentSet
{
public:
    static constexpr uint8_t kFieldCount = 3;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_normal; // XNormal4b

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTangent4bSet();
    ~XTangent4bSet() override = default;
};
