// XColor4fSet: the colours of a geometry set's vertices, each as four 32-bit floats (r, g, b, a)
// (XColor4f), one element per vertex in the bulk array "Color". Geometry sets share it through
// counted references; the renderer and the scene actions are to read the elements.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XMath/XColor.h"
#include "XS/vertexsets/XColorSet.h"

extern const CLSID CLSID_XColor4fSet;

class XColor4fSet : public XColorSet
{
public:
    static constexpr uint8_t kFieldCount = 3;

    static XContainerClass* GetStaticClass();

    // Whether any colour's alpha is other than exactly 1.0: the rule the transparency action is
    // to call this for.
    bool IsTranslucent() const;

    HuxArrayRef<HuxArray> m_color; // XColor4f

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XColor4fSet();
    ~XColor4fSet() override = default;
};
