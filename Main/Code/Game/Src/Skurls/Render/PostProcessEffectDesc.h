// PostProcessEffectDesc: one timed screen effect described in data: which effect, how it plays
// (held while a gadget is used, or a flash), its fade rates per 1/60 s and its target
// intensity. Gadgets load theirs from their "PostProcess" section and start and stop them with
// their use; exploding objects queue theirs through the post-processor.
#pragma once

#include <cstdint>

namespace HuxScript
{
class Datum;
}

enum PostProcessEffectType : int32_t
{
    kPPEffect_Sepia = 0,
    kPPEffect_GreyScale = 1,
    kPPEffect_Tint = 2,
    kPPEffect_Invert = 3,
    kPPEffect_Vivid = 4,
    kPPEffect_Bloom = 5,
    kPPEffect_Vignette = 6,
    kPPEffect_None = 7,
};

enum PostProcessEffectStyle : int32_t
{
    kPPStyle_Manual = 0,
    kPPStyle_Flash = 1,
    kPPStyle_None = 2,
};

struct PostProcessEffectDesc
{
    int32_t type = kPPEffect_None;
    int32_t style = kPPStyle_None;
    float inRate = 0.0f;
    float outRate = 0.0f;
    float sustainRate = 0.0f;
    float intensity = 0.0f;
    bool playsParallel = false;
    float blurSize = 0.0f;
    float bloomIntensity = 0.0f;
    float threshold = 0.0f;
    float colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // A held (Manual) effect once started keeps what it was loaded with.
    bool locked = false;
    bool loaded = false;

    // Reads the datum's keys over the current values (the intensity first: the rates use it);
    // nothing for a null datum or a locked description.
    void Load(const HuxScript::Datum* datum);
    // Plays and stops the effect through the post-processor (nothing while none exists).
    void Start();
    void Stop();
    // Lets a held description load again; the values stay.
    void Reset() { locked = false; }
};
