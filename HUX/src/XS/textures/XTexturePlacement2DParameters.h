// XTexturePlacement2DParameters: the offset, repeat and rotation of a texture placement as a
// parameter chunk a shape carries in "Parameters". Every setter raises the changed flag.
#pragma once

#include "XMath/XVector.h"
#include "XS/nodes/XParameterChunk.h"

extern const CLSID CLSID_XTexturePlacement2DParameters;

class XTexturePlacement2DParameters : public XParameterChunk
{
public:
    static constexpr XVector2f kNoOffset = {0.0f, 0.0f};
    static constexpr XVector2f kNoRepeat = {1.0f, 1.0f};

    static XContainerClass* GetStaticClass();

    // Each setter stores the value and raises the changed flag.
    const XVector2f& GetOffset() const { return m_offset; }
    void SetOffset(const XVector2f& value);
    const XVector2f& GetRepeatUV() const { return m_repeatUV; }
    void SetRepeatUV(const XVector2f& value);
    float GetRotateUV() const { return m_rotateUV; }
    void SetRotateUV(float value);

    XVector2f m_offset = kNoOffset;
    XVector2f m_repeatUV = kNoRepeat;
    float m_rotateUV = 0.0f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTexturePlacement2DParameters() = default;
    ~XTexturePlacement2DParameters() override = default;
};
