// XBlurEffect: a shape that stands for a blur pass: its blend and feedback colours and the
// separation of its samples. Handled as a plain shape by every action of the engine; the values
// are stored and archived.
#pragma once

#include <cstdint>

#include "XMath/XColor.h"
#include "XS/nodes/XShape.h"

extern const CLSID CLSID_XBlurEffect;

class XBlurEffect : public XShape
{
public:
    static XContainerClass* GetStaticClass();
    // The words 0x60FFFFFF and 0xFFFFFFFF: bytes in memory order.
    static constexpr XColor4ub kDefaultBlendColour = {0xFF, 0xFF, 0xFF, 0x60};
    static constexpr XColor4ub kDefaultFeedbackColour = {0xFF, 0xFF, 0xFF, 0xFF};

    XColor4ub m_blendColour = kDefaultBlendColour;
    uint32_t m_blurSeparation = 1;
    XColor4ub m_feedbackColour = kDefaultFeedbackColour;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBlurEffect() = default;
    ~XBlurEffect() override = default;
};
