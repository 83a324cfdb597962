// XColor4444Set: the colours of a geometry set's vertices, each as one packed 16-bit value
// (XColor4444), one element per vertex in the bulk array "Color". Geometry sets share it through
// counted references; the renderer and the scene actions are to read the elements.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/vertexsets/XColorSet.h"

extern const CLSID CLSID_XColor4444Set;

class XColor4444Set : public XColorSet
{
public:
    static constexpr uint8_t kFieldCount = 3;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_color; // XColor4444

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XColor4444Set();
    ~XColor4444Set() override = default;
};
