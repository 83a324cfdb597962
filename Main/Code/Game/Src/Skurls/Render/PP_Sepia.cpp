/*
 * Hands one colour to a vector uniform when the base effect asks for a write; the intensity itself
 * is not written here.
 */
#include "Skurls/Render/PP_Sepia.h"

#include "XS/uniforms/XUniformVector4f.h"

PP_Sepia::PP_Sepia()
{
    Reset();
}

PP_Sepia::~PP_Sepia() = default;

void PP_Sepia::Reset()
{
    PP_Effect::Reset();
    SetColour(1.0f, 0.7f, 0.4f, 1.0f);
    m_pColour.Reset();
}

void PP_Sepia::SetColour(float r, float g, float b, float a)
{
    m_colour[0] = r;
    m_colour[1] = g;
    m_colour[2] = b;
    m_colour[3] = a;
}

void PP_Sepia::SetUniform(XUniformVector4f* colour)
{
    m_pColour = HuxPtr<XUniformVector4f>(colour);
    MarkParametersChanged();
}

void PP_Sepia::Update(float dt)
{
    PP_Effect::Update(dt);
    // The request is taken even without a uniform; SetUniform raises it again for the new one.
    if (!TakeParameterWrite() || !m_pColour)
        return;
    m_pColour->SetValue({m_colour[0], m_colour[1], m_colour[2], m_colour[3]});
}
