// XLightingEnable: fixed-function lighting on or off, two-sided and local-viewer lighting,
// normal renormalisation and the global ambient colour. Carried and compared; the Metal draw
// action applies nothing.
#pragma once

#include <cstdint>

#include "XMath/XColor.h"
#include "XS/attributes/XAttribute.h"
#include "XS/attributes/XSRenderStateEnums.h"

extern const CLSID CLSID_XLightingEnable;

class XLightingEnable : public XAttribute
{
public:
    static constexpr XColor4f kDefaultAmbient = {0.0f, 0.0f, 0.0f, 1.0f};

    static XContainerClass* GetStaticClass();

    // Two disabled attributes that both carry the default mark are equal.
    bool Equals(XContainer* other) override;

    bool GetEnable() const { return m_enable; }
    void SetEnable(bool value) { SetState(m_enable, value); }
    bool GetTwoSided() const { return m_twoSided; }
    void SetTwoSided(bool value) { SetState(m_twoSided, value); }
    bool GetLocalViewer() const { return m_localViewer; }
    void SetLocalViewer(bool value) { SetState(m_localViewer, value); }
    uint32_t GetNormalize() const { return m_normalize; }
    void SetNormalize(uint32_t value) { SetState(m_normalize, value); }
    const XColor4f& GetAmbientColor() const { return m_ambientColor; }
    void SetAmbientColor(const XColor4f& value) { SetState(m_ambientColor, value); }

    bool m_enable = false;
    bool m_twoSided = false;
    bool m_localViewer = false;
    uint32_t m_normalize = kNormalizeNever;
    XColor4f m_ambientColor = kDefaultAmbient;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XLightingEnable() = default;
    ~XLightingEnable() override = default;
};
