// XLineWidth: the render-state attribute for the width of drawn lines, in pixels. Shaders that
// draw line sets carry it; unlike the other attribute kinds its setter stores the value only
// and leaves the changed flag alone. No draw handler reads it.
#pragma once

#include "XS/attributes/XAttribute.h"

extern const CLSID CLSID_XLineWidth;

class XLineWidth : public XAttribute
{
public:
    static XContainerClass* GetStaticClass();

    float m_lineWidth = 1.0f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XLineWidth() = default;
    ~XLineWidth() override = default;
};
