// PP_Tint: a colour laid over the screen, fading from its start colour to its end colour and
// along an alpha range with the intensity; both go to "fTintColour" (colour, then alpha) when
// the intensity changed. Its intensity as the others see it is that alpha.
#pragma once

#include "Skurls/Render/PP_Effect.h"
#include "XBase/HuxPtr.h"

class XUniformVector4f;

class PP_Tint : public PP_Effect
{
public:
    PP_Tint();
    ~PP_Tint() override;

    void Update(float dt) override;
    // The alpha the intensity reaches along the range.
    float GetIntensity() const override;
    void Reset();
    void SetStartColour(const float* rgba);
    void SetEndColour(const float* rgba);
    void SetAlphaRange(float from, float to)
    {
        m_alpha[0] = from;
        m_alpha[1] = to;
    }
    const float* GetStartColour() const { return m_colours[0]; }
    const float* GetEndColour() const { return m_colours[1]; }
    const float* GetAlphaRange() const { return m_alpha; }
    void SetUniform(XUniformVector4f* colour);

private:
    float m_colours[2][4];
    float m_alpha[2];
    HuxPtr<XUniformVector4f> m_pColour;
};
