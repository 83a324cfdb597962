// PostProcessor: the post-processing chain that turns the drawn frame into the displayed one.
// The application lets it follow a display resize while it is active; the exit shuts it down.
#pragma once

#include "Skurls/Render/BaseRenderer.h"

namespace HuxScript
{
class Datum;
}

class PostProcessor : public BaseRenderer
{
public:
    // The renderer, or null while none exists.
    static PostProcessor* GetInstance();
    // Plays the numbered "ExplosionEffect" screen effects of a PostProcess section; nothing
    // until the screen effects exist.
    virtual void PlayExplosionEffects(const HuxScript::Datum* postProcess) { (void)postProcess; }
};
