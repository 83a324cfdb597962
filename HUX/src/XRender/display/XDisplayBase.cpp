/*
 * Puts the state every display shares back to its defaults, and rebuilds the pixel-to-clip scale
 * only when SetSize brings a different size.
 */
#include "XRender/display/XDisplayBase.h"

#include "XRender/display/XDisplayContext.h"

XDisplayBase::~XDisplayBase() = default;

void XDisplayBase::Reset()
{
    m_flags = static_cast<uint8_t>((m_flags & ~0x07) | kFlag_Changed);
    m_id = 0;
    m_name = "Default Display";
    m_width = 100.0f;
    m_height = 100.0f;
    m_pUser = nullptr;
    m_projectionScale = XMatrix4f{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    m_scale = 1.0f;
    m_pointer = XPointerDevice{};
    if (XDisplayContext* context = GetContext())
        context->Reset();
}

int32_t XDisplayBase::SetSize(float width, float height)
{
    if (width == m_width && height == m_height)
        return 0;
    m_width = width;
    m_height = height;
    m_projectionScale = XMatrix4f{};
    m_projectionScale.m[0][0] = 2.0f / width;
    // Negative because pixel y runs down and clip y up: at height 100 the factor is -0.02, so the
    // full height spans -2.
    m_projectionScale.m[1][1] = -2.0f / height;
    m_projectionScale.m[2][2] = 1.0f;
    m_projectionScale.m[3][3] = 1.0f;
    SetFlag(kFlag_Changed);
    return 0;
}
