// PP_Bloom: the glow of bright texels: blur size, glow intensity and threshold each move from
// their "from" to their "to" value with the intensity. No pass of the game hands it uniforms
// yet, so its fades run without reaching the screen.
#pragma once

#include "Skurls/Render/PP_Effect.h"
#include "XBase/HuxPtr.h"

class XUniformFloat;

class PP_Bloom : public PP_Effect
{
public:
    // The uniforms written, in order: blur size (two), intensity, threshold.
    static constexpr int kUniformCount = 4;

    PP_Bloom();
    ~PP_Bloom() override;

    void Update(float dt) override;
    void Reset();
    void SetUniforms(XUniformFloat* const (&uniforms)[kUniformCount]);
    // from and to of blur size, bloom intensity and threshold.
    const float* GetPairs() const { return m_pairs[0]; }

private:
    float m_pairs[3][2];
    HuxPtr<XUniformFloat> m_pUniforms[kUniformCount];
};
