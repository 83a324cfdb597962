/*
 * Holds the pass's setters that do more than store a value, its text forms for listings, and the
 * packing of four-character codes. Setters that change what a cached object was derived from also
 * drop that object: a new canvas drops the render target, a new shadow name the linked pass.
 * MakeSceneCode and SceneCodeText use the same byte order, so a code of up to four characters
 * survives the round trip.
 */
#include "XRender/scenescript/ScenePass.h"

#include <algorithm>
#include <cmath>

#include "XS/actions/camera/XCamera.h"

namespace
{
// c × 255 toward zero; a colour a host set out of range (or NaN) must not make the conversion
// undefined, so it saturates at the int range.
int ColourByte(float c)
{
    const double scaled = static_cast<double>(c * 255.0f);
    // Tested before the clamp, which would pass NaN through to the cast. In range, 0.5 scales to
    // 127.5 and gives 127.
    if (std::isnan(scaled))
        return 0;
    return static_cast<int>(std::clamp(scaled, -2147483648.0, 2147483647.0));
}
} // namespace

ScenePass::ScenePass() = default;

ScenePass::~ScenePass() = default;

void ScenePass::AddLayer(uint32_t index)
{
    m_layers.push_back(index);
}

void ScenePass::RemoveLayer(uint32_t index)
{
    // Only the front is looked at: from 3, 5, 3, removing 3 leaves 5, 3, while removing 5 changes
    // nothing.
    if (!m_layers.empty() && m_layers.front() == index)
        m_layers.erase(m_layers.begin());
}

void ScenePass::Configure(int32_t canvas, uint8_t clearColour, uint8_t clearDepth, const SceneColour& colour,
                          const SceneViewport& viewport)
{
    m_canvas = canvas;
    m_clearColourFlag = clearColour;
    m_clearDepthFlag = clearDepth;
    m_clearColour = colour;
    m_viewport = viewport;
}

void ScenePass::SetRenderTarget(IXRenderTarget* target)
{
    m_pRenderTarget = target;
}

void ScenePass::SetCamera(XCamera* camera)
{
    m_pCamera = camera;
}

void ScenePass::SetCanvas(int32_t index)
{
    m_canvas = index;
    m_pRenderTarget.Reset();
}

void ScenePass::SetClearColour(const SceneColour* colour)
{
    if (colour == nullptr)
    {
        m_clearColourFlag = 0;
        return;
    }
    m_clearColour = *colour;
    m_clearColourFlag = 1;
}

void ScenePass::SetShadowFrom(const char* name)
{
    m_shadowFrom = name;
    m_pShadowPass = nullptr;
}

XString ScenePass::FormatClearColour() const
{
    XString text;
    text.Format("%d,%d,%d,%d", ColourByte(m_clearColour.r), ColourByte(m_clearColour.g), ColourByte(m_clearColour.b),
                ColourByte(m_clearColour.a));
    return text;
}

XString ScenePass::FormatClearColourFloat() const
{
    XString text;
    text.Format("%.2f,%.2f,%.2f,%.2f", static_cast<double>(m_clearColour.r), static_cast<double>(m_clearColour.g),
                static_cast<double>(m_clearColour.b), static_cast<double>(m_clearColour.a));
    return text;
}

XString ScenePass::GetCodeText() const
{
    return SceneCodeText(m_code);
}

uint32_t MakeSceneCode(const char* text)
{
    uint32_t code = 0;
    // "AB" gives 0x41 | 0x42 << 8 = 0x4241. The unsigned char cast keeps a byte above 0x7F from
    // sign-extending over the higher ones.
    for (uint32_t i = 0; i < 4 && text[i] != '\0'; ++i)
        code |= uint32_t{static_cast<unsigned char>(text[i])} << (8 * i);
    return code;
}

XString SceneCodeText(uint32_t code)
{
    // The fifth byte stays zero and ends the text when all four code bytes are in use.
    char bytes[5] = {};
    for (uint32_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((code >> (8 * i)) & 0xFFu);
    return XString(bytes);
}
