/*
 * Blends three from/to pairs by the fade intensity and writes the results to four float uniforms,
 * in a frame where the intensity was stepped or new uniforms were handed in. Reset lets the
 * uniforms go, so SetUniforms must follow it.
 */
#include "Skurls/Render/PP_Bloom.h"

#include "XS/uniforms/XUniformFloat.h"

PP_Bloom::PP_Bloom()
{
    Reset();
}

PP_Bloom::~PP_Bloom() = default;

void PP_Bloom::Reset()
{
    PP_Effect::Reset();
    const float defaults[3] = {3.0f, 1.0f, 0.95f};
    for (int i = 0; i < 3; ++i)
        m_pairs[i][0] = m_pairs[i][1] = defaults[i];
    for (HuxPtr<XUniformFloat>& uniform : m_pUniforms)
        uniform.Reset();
}

void PP_Bloom::SetUniforms(XUniformFloat* const (&uniforms)[kUniformCount])
{
    for (int i = 0; i < kUniformCount; ++i)
        m_pUniforms[i] = HuxPtr<XUniformFloat>(uniforms[i]);
    MarkParametersChanged();
}

void PP_Bloom::Update(float dt)
{
    PP_Effect::Update(dt);
    if (!TakeParameterWrite())
        return;
    const float t = GetIntensity();
    // Uniforms 0 and 1 both read pair 0, so the two blur sizes stay equal.
    const int pairOf[kUniformCount] = {0, 0, 1, 2};
    for (int i = 0; i < kUniformCount; ++i)
    {
        const float* pair = m_pairs[pairOf[i]];
        if (m_pUniforms[i])
            m_pUniforms[i]->SetValue(pair[0] + (pair[1] - pair[0]) * t);
    }
}
