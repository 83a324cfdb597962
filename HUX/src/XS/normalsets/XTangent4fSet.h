// XTangent4fSet: the tangents of a geometry set's vertices, each as four 32-bit floats
// (XNormal4f), one element per vertex in the bulk array "Normal". Geometry sets share it through
// counted references; the renderer and the scene actions read the elements.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/normalsets/XTangentSet.h"

extern const CLSID CLSID_XTangent4fSet;

class XTangent4fSet : public XTangentSet
{
public:
    static constexpr uint8_t kFieldCount = 3;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_normal; // XNormal4f

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTangent4fSet();
    ~XTangent4fSet() override = default;
};
