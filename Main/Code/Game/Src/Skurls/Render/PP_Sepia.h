// PP_Sepia: the sepia and grey-scale effect: its intensity goes to the post-processor's mode
// vector, its colour (the tone the screen turns to) to "fSepiaColour" when either changed.
#pragma once

#include "Skurls/Render/PP_Effect.h"
#include "XBase/HuxPtr.h"

class XUniformVector4f;

class PP_Sepia : public PP_Effect
{
public:
    PP_Sepia();
    ~PP_Sepia() override;

    void Update(float dt) override;
    // Back to rest with the default tone; the uniform is let go.
    void Reset();
    void SetColour(float r, float g, float b, float a);
    const float* GetColour() const { return m_colour; }
    void SetUniform(XUniformVector4f* colour);

private:
    float m_colour[4];
    HuxPtr<XUniformVector4f> m_pColour;
};
