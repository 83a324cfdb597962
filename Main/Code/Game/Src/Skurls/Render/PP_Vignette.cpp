/*
 * Maps the fade intensity onto an alpha range and writes the alpha to one float uniform when the
 * base effect asks for it.
 */
#include "Skurls/Render/PP_Vignette.h"

#include "XS/uniforms/XUniformFloat.h"

PP_Vignette::PP_Vignette()
{
    Reset();
}

PP_Vignette::~PP_Vignette() = default;

void PP_Vignette::Reset()
{
    PP_Effect::Reset();
    m_alpha[0] = m_alpha[1] = 0.1f;
    m_pAlpha.Reset();
}

float PP_Vignette::GetAlpha() const
{
    // A range of 0.1 to 0.5 at intensity 0.5 gives 0.3.
    return m_alpha[0] + (m_alpha[1] - m_alpha[0]) * GetIntensity();
}

void PP_Vignette::SetUniform(XUniformFloat* alpha)
{
    m_pAlpha = HuxPtr<XUniformFloat>(alpha);
    MarkParametersChanged();
}

void PP_Vignette::Update(float dt)
{
    PP_Effect::Update(dt);
    if (TakeParameterWrite() && m_pAlpha)
        m_pAlpha->SetValue(GetAlpha());
}
