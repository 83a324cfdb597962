// XDrawMask: a 32-bit mask of the passes or targets a shader draws into. Carried and
// compared; no draw handler reads it.
#pragma once

#include <cstdint>

#include "XS/attributes/XAttribute.h"

extern const CLSID CLSID_XDrawMask;

class XDrawMask : public XAttribute
{
public:
    static XContainerClass* GetStaticClass();

    uint32_t GetMask() const { return m_mask; }
    void SetMask(uint32_t value) { SetState(m_mask, value); }

    uint32_t m_mask = 0u;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XDrawMask() = default;
    ~XDrawMask() override = default;
};
