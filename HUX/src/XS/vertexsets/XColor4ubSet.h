// XColor4ubSet: the colours of a geometry set's vertices, each as four bytes (r, g, b, a)
// (XColor4ub), one element per vertex in the bulk array "Color". Geometry sets share it through
// counted references; the renderer and the scene actions are to read the elements.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XMath/XColor.h"
#include "XS/vertexsets/XColorSet.h"

extern const CLSID CLSID_XColor4ubSet;

class XColor4ubSet : public XColorSet
{
public:
    static constexpr uint8_t kFieldCount = 3;

    static XContainerClass* GetStaticClass();

    // Whether any colour's alpha is below 254: 254 and 255 count as opaque, the rule the
    // transparency action is to call this for.
    bool IsTranslucent() const;

    HuxArrayRef<HuxArray> m_color; // XColor4ub

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XColor4ubSet();
    ~XColor4ubSet() override = default;
};
