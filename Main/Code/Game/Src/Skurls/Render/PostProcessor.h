// PostProcessor: the post-processing chain that turns the drawn frame into the displayed one.
// The application lets it follow a display resize while it is active; the exit shuts it down.
#pragma once

#include <cstdint>

#include "Skurls/Render/BaseRenderer.h"

namespace HuxScript
{
class Datum;
}

struct PostProcessEffectDesc;

class PostProcessor : public BaseRenderer
{
public:
    // Loads the descriptions named "<name>1".."<name>5" of a PostProcess section into five
    // descriptions (for "ExplosionEffect" only as many as its "NumOfEffects", at most 5); the
    // others are cleared. Answers the number loaded.
    static uint32_t LoadEffectDescs(const HuxScript::Datum* postProcess, const char* name, PostProcessEffectDesc* descs);
    // The renderer, or null while none exists.
    static PostProcessor* GetInstance();
    // Plays the numbered "ExplosionEffect" screen effects of a PostProcess section; nothing
    // until the screen effects exist.
    virtual void PlayExplosionEffects(const HuxScript::Datum* postProcess) { (void)postProcess; }
    // Plays the screen effects "<name>1".."<name>N" of a PostProcess section (N at most 5);
    // nothing until the screen effects exist.
    virtual void PlayNamedEffects(const HuxScript::Datum* postProcess, const char* name, uint32_t count)
    {
        (void)postProcess;
        (void)name;
        (void)count;
    }
    // Plays one loaded screen-effect description; nothing until the screen effects exist.
    virtual void PlayEffect(const PostProcessEffectDesc& effect) { (void)effect; }
};
