// PP_Vignette: the darkened screen rim: its intensity moves the vignette's alpha along a range,
// written to "fVignetteAlpha" when it changed.
#pragma once

#include "Skurls/Render/PP_Effect.h"
#include "XBase/HuxPtr.h"

class XUniformFloat;

class PP_Vignette : public PP_Effect
{
public:
    PP_Vignette();
    ~PP_Vignette() override;

    void Update(float dt) override;
    void Reset();
    void SetAlphaRange(float from, float to)
    {
        m_alpha[0] = from;
        m_alpha[1] = to;
    }
    const float* GetAlphaRange() const { return m_alpha; }
    // The alpha the current intensity gives.
    float GetAlpha() const;
    void SetUniform(XUniformFloat* alpha);

private:
    float m_alpha[2];
    HuxPtr<XUniformFloat> m_pAlpha;
};
