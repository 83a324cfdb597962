// XIgnoreVertexAlpha: asks that the vertex colours' alpha be ignored. Carried and compared; no
// draw handler reads it.
#pragma once

#include <cstdint>

#include "XS/attributes/XAttribute.h"

extern const CLSID CLSID_XIgnoreVertexAlpha;

class XIgnoreVertexAlpha : public XAttribute
{
public:
    static XContainerClass* GetStaticClass();

    bool GetEnable() const { return m_enable; }
    void SetEnable(bool value) { SetState(m_enable, value); }

    bool m_enable = false;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XIgnoreVertexAlpha() = default;
    ~XIgnoreVertexAlpha() override = default;
};
