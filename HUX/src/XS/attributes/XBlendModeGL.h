// XBlendModeGL: the source and destination blend factors, applied by the Metal draw action to
// every colour target; One and Zero turn blending off.
#pragma once

#include <cstdint>

#include "XS/attributes/XAttribute.h"
#include "XS/attributes/XSRenderStateEnums.h"

extern const CLSID CLSID_XBlendModeGL;

class XBlendModeGL : public XAttribute
{
public:
    static XContainerClass* GetStaticClass();

    uint32_t GetSourceFactor() const { return m_sourceFactor; }
    void SetSourceFactor(uint32_t value) { SetState(m_sourceFactor, value); }
    uint32_t GetDestFactor() const { return m_destFactor; }
    void SetDestFactor(uint32_t value) { SetState(m_destFactor, value); }

    uint32_t m_sourceFactor = kBlendFactorOne;
    uint32_t m_destFactor = kBlendFactorZero;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBlendModeGL() = default;
    ~XBlendModeGL() override = default;
};
