// XTangent3sSet: the tangents of a geometry set's vertices, each as three 16-bit integers
// (XNormal3s), one element per vertex in the bulk array "Normal". Geometry sets share it through
// counted references; the renderer and the scene actions read the elements.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/normalsets/XTangentSet.h"

extern const CLSID CLSID_XTangent3sSet;

class XTangent3sSet : public XTangentSet
{
public:
    static constexpr uint8_t kFieldCount = 3;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_normal; // XNormal3s

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTangent3sSet();
    ~XTangent3sSet() override = default;
};
