/*
 * Turns the base fade into a colour blend and an alpha, and writes both as one vector.
 */
#include "Skurls/Render/PP_Tint.h"

#include <cstring>

#include "XS/uniforms/XUniformVector4f.h"

namespace
{
float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}
} // namespace

PP_Tint::PP_Tint()
{
    Reset();
}

PP_Tint::~PP_Tint() = default;

void PP_Tint::Reset()
{
    PP_Effect::Reset();
    std::memset(m_colours, 0, sizeof(m_colours));
    m_alpha[0] = 0.0f;
    m_alpha[1] = 1.0f;
    m_pColour.Reset();
}

void PP_Tint::SetStartColour(const float* rgba)
{
    std::memcpy(m_colours[0], rgba, sizeof(m_colours[0]));
}

void PP_Tint::SetEndColour(const float* rgba)
{
    std::memcpy(m_colours[1], rgba, sizeof(m_colours[1]));
}

float PP_Tint::GetIntensity() const
{
    // With a range of 0.2 to 0.6 and a base intensity of 0.5 the alpha is 0.4.
    return Lerp(m_alpha[0], m_alpha[1], PP_Effect::GetIntensity());
}

void PP_Tint::SetUniform(XUniformVector4f* colour)
{
    m_pColour = HuxPtr<XUniformVector4f>(colour);
    MarkParametersChanged();
}

void PP_Tint::Update(float dt)
{
    PP_Effect::Update(dt);
    if (!TakeParameterWrite() || !m_pColour)
        return;
    // The base value, not the override: the override is already mapped to the alpha range, and
    // would blend the colours by alpha instead of by the fade's progress.
    const float t = PP_Effect::GetIntensity();
    m_pColour->SetValue({Lerp(m_colours[0][0], m_colours[1][0], t), Lerp(m_colours[0][1], m_colours[1][1], t),
                         Lerp(m_colours[0][2], m_colours[1][2], t), GetIntensity()});
}
