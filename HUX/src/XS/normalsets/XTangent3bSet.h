// XTangent3bSet: the tangents of a geometry set's vertices, each as three 8-bit integers
// (XNormal3b), one element per vertex in the bulk array "Normal". Geometry sets share it through
// counted references; the renderer and the scene actions read the elements.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/normalsets/XTangentSet.h"

extern const CLSID CLSID_XTangent3bSet;

class XTangent3bSet : public XTangentSet
{
public:
    static constexpr uint8_t kFieldCount = 3;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_normal; // XNormal3b

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTangent3bSet();
    ~XTangent3bSet() override = default;
};
