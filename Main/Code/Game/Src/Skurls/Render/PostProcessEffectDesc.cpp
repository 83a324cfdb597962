/*
 * Turns a script datum into the settings of one timed effect and hands play and stop requests to
 * the post-processor. Keys are laid over what the description already holds, so loading into a
 * used one keeps whatever the datum leaves out. Durations become steps per 1/60 s, worked out from
 * the intensity, which is therefore read first. Playing a Manual description locks it, and Load
 * then leaves it alone until Reset.
 */
#include "Skurls/Render/PostProcessEffectDesc.h"

#include <algorithm>
#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "Skurls/Render/PostProcessor.h"

namespace
{
// The order must follow PostProcessEffectType, because the index found here is stored as the type.
constexpr const char* kTypeNames[] = {"Sepia", "GreyScale", "Tint", "Invert", "Vivid", "Bloom", "Vignette"};
constexpr const char* kStyleNames[] = {"Manual", "Flash"};

// The index of the exact name among names, else fallback (names are case-sensitive).
template <size_t N> int32_t IndexOf(const char* text, const char* const (&names)[N], int32_t fallback)
{
    for (size_t i = 0; i < N; ++i)
        if (text != nullptr && std::strcmp(text, names[i]) == 0)
            return int32_t(i);
    return fallback;
}

// Every key is optional: a description names only what it sets.
// A duration in seconds as intensity per 1/60 s; a zero duration keeps the rate it had.
void ReadRate(const HuxScript::Datum* datum, const char* key, float intensity, float* rate)
{
    // An intensity of 0.6 over 0.5 s gives 0.6 / 0.5 / 60 = 0.02 per 1/60 s. The result is held to
    // 0..1, so a negative duration ends as 0.
    float seconds = 0.0f;
    if (FAILED(HuxScript::ToNumber(datum, key, &seconds)) || seconds == 0.0f)
        return;
    *rate = std::max(std::min(intensity / seconds / 60.0f, 1.0f), 0.0f);
}
} // namespace

void PostProcessEffectDesc::Load(const HuxScript::Datum* datum)
{
    if (datum == nullptr || locked)
        return;
    // Marks a queue slot as taken, even when the datum sets no other value.
    loaded = true;
    float value = intensity;
    if (SUCCEEDED(HuxScript::ToNumber(datum, "?EffectIntensity", &value)))
        intensity = std::clamp(value, 0.0f, 1.0f);
    if (const HuxScript::Datum* name = HuxScript::GetDatum(datum, "Type"))
    {
        // A Type that is present but has no known name resets the type to none; a missing Type
        // keeps the old one.
        const char* text = nullptr;
        HuxScript::AsText(name, &text);
        type = IndexOf(text, kTypeNames, kPPEffect_None);
    }
    if (const HuxScript::Datum* name = HuxScript::GetDatum(datum, "Style"))
    {
        const char* text = nullptr;
        HuxScript::AsText(name, &text);
        style = IndexOf(text, kStyleNames, kPPStyle_None);
    }
    ReadRate(datum, "?InDuration", intensity, &inRate);
    ReadRate(datum, "?OutDuration", intensity, &outRate);
    float sustain = 0.0f;
    if (SUCCEEDED(HuxScript::ToNumber(datum, "?SustainDuration", &sustain)))
    {
        // Zero is handled here because ReadRate would keep the old rate: an explicit 0 clears the
        // sustain, a missing key leaves it.
        if (sustain == 0.0f)
            sustainRate = 0.0f;
        else
            ReadRate(datum, "?SustainDuration", intensity, &sustainRate);
    }
    bool parallel = playsParallel;
    if (SUCCEEDED(HuxScript::ToBool(datum, "?PlaysParallel", &parallel)))
        playsParallel = parallel;
    if (type == kPPEffect_Sepia || type == kPPEffect_Tint)
    {
        if (const HuxScript::Datum* rgba = HuxScript::GetDatum(datum, "Colour"))
        {
            const char* const keys[4] = {"?r", "?g", "?b", "?a"};
            for (int i = 0; i < 4; ++i)
                HuxScript::ToNumber(rgba, keys[i], &colour[i]);
        }
    }
    if (type == kPPEffect_Bloom)
    {
        HuxScript::ToNumber(datum, "?BlurSize", &blurSize);
        HuxScript::ToNumber(datum, "?Intensity", &bloomIntensity);
        HuxScript::ToNumber(datum, "?Threshold", &threshold);
    }
}

void PostProcessEffectDesc::Start()
{
    // The description goes by reference, so a Manual one comes back locked.
    if (PostProcessor* post = PostProcessor::GetInstance())
        post->PlayEffect(*this);
}

void PostProcessEffectDesc::Stop()
{
    // Stopping does not unlock: a held description still refuses Load until Reset is called.
    if (PostProcessor* post = PostProcessor::GetInstance())
        post->StopEffect(*this);
}
