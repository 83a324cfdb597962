// The post-processor's timed effects: playing and stopping descriptions, the explosion queue,
// the description lists gadgets load and the direct controls of the turn logic and the HUD.
#include "Skurls/Render/PostProcessor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "HuxScript/DatumConvert.h"

namespace
{
// Sepia and grey scale share the m_sepia object; the tone set on it is what tells them apart.
constexpr float kSepiaTone[4] = {1.0f, 0.7f, 0.4f, 0.0f};
constexpr float kGreyTone[4] = {1.0f, 1.0f, 1.0f, 0.0f};

// How many numbered entries a name reads: "ExplosionEffect" as many as the section says.
uint32_t ListLength(const HuxScript::Datum* section, const char* name, uint32_t count)
{
    // For this name the section's number replaces the caller's count. The cap then keeps it within
    // the five-entry arrays: a NumOfEffects of 3 stays 3, and 8 becomes 5.
    if (std::strcmp(name, "ExplosionEffect") == 0)
        count = HuxScript::GetUint(section, "NumOfEffects");
    return std::min(count, PostProcessor::kQueueSize);
}

// Loads "<name>1".."<name>count" into out, to the first missing entry.
uint32_t LoadNumbered(const HuxScript::Datum* section, const char* name, uint32_t count, PostProcessEffectDesc* out)
{
    if (section == nullptr || name == nullptr)
        return 0;
    uint32_t loaded = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        char key[96];
        // Keys count from 1 and out from 0, so "ExplosionEffect1" lands in out[0]. With entries 1
        // and 3 present but not 2, only the first is loaded.
        std::snprintf(key, sizeof(key), "%s%i", name, int(i + 1));
        const HuxScript::Datum* entry = HuxScript::GetDatum(section, key);
        if (entry == nullptr)
            break;
        out[i].Load(entry);
        ++loaded;
    }
    return loaded;
}
} // namespace

PP_Effect* PostProcessor::EffectOf(int32_t type)
{
    switch (type)
    {
    // One object serves both types, so starting either takes over from the other, and stopping
    // either fades whichever is showing.
    case kPPEffect_Sepia:
    case kPPEffect_GreyScale:
        return &m_sepia;
    case kPPEffect_Tint:
        return &m_tint;
    case kPPEffect_Invert:
        return &m_invert;
    case kPPEffect_Vivid:
        return &m_vivid;
    case kPPEffect_Vignette:
        return &m_vignette;
    // Bloom ends here too, so PlayEffect and StopEffect do nothing to it.
    default:
        return nullptr;
    }
}

void PostProcessor::PlayEffect(PostProcessEffectDesc& desc)
{
    // Locked before the type is looked at, so a Manual description is locked even when its type
    // has no effect object.
    if (desc.style == kPPStyle_Manual)
        desc.locked = true;
    if (desc.style != kPPStyle_Manual && desc.style != kPPStyle_Flash)
        return;
    PP_Effect* effect = EffectOf(desc.type);
    if (effect == nullptr)
        return;
    const bool flash = desc.style == kPPStyle_Flash;
    // A flash needs its own out rate now, as no stop call has to follow. A Manual effect gets its
    // out rate from StopEffect; until then it keeps the rate the object had, or takes the in rate
    // for Tint and Invert.
    float outRate = effect->GetOutRate();
    if (flash)
        outRate = desc.outRate;
    else if (desc.type == kPPEffect_Tint || desc.type == kPPEffect_Invert)
        outRate = desc.inRate;
    effect->StartFade(0.0f, desc.intensity, desc.inRate, outRate);
    effect->SetFlashing(flash);
    effect->SetSustain(flash ? desc.sustainRate : 0.0f, desc.type == kPPEffect_Tint ? desc.intensity : 1.0f);
    switch (desc.type)
    {
    case kPPEffect_Sepia:
        m_sepia.SetColour(kSepiaTone[0], kSepiaTone[1], kSepiaTone[2], kSepiaTone[3]);
        break;
    case kPPEffect_GreyScale:
        m_sepia.SetColour(kGreyTone[0], kGreyTone[1], kGreyTone[2], kGreyTone[3]);
        break;
    case kPPEffect_Tint:
        m_tint.SetEndColour(desc.colour);
        // Only the second alpha is replaced, so the range begins at the alpha already set instead
        // of jumping to 0.
        m_tint.SetAlphaRange(m_tint.GetAlphaRange()[0], desc.intensity);
        break;
    case kPPEffect_Vignette:
        m_vignette.SetAlphaRange(m_vignette.GetAlphaRange()[0], desc.intensity);
        break;
    default:
        break;
    }
    effect->MarkParametersChanged();
}

void PostProcessor::StopEffect(const PostProcessEffectDesc& desc)
{
    PP_Effect* effect = EffectOf(desc.type);
    if (effect == nullptr)
        return;
    effect->FadeOut(desc.outRate);
    // Relies on the enum order: Sepia, GreyScale, Tint and Invert lose the flash mark, Vivid and
    // Vignette keep it. NoEffectVisible looks only at flashing effects, so clearing the mark lets
    // a waiting queue entry start while this one still fades.
    if (desc.type <= kPPEffect_Invert)
        effect->SetFlashing(false);
}

uint32_t PostProcessor::LoadEffectList(const HuxScript::Datum* section, const char* name, PostProcessEffectDesc* out)
{
    // Done before the null check, so out must always have room for kQueueSize entries. Load only
    // overlays values, and it skips locked descriptions, so old contents have to go first.
    for (uint32_t i = 0; i < kQueueSize; ++i)
        out[i] = PostProcessEffectDesc();
    if (section == nullptr || name == nullptr)
        return 0;
    return LoadNumbered(section, name, ListLength(section, name, kQueueSize), out);
}

void PostProcessor::PlayExplosionEffects(const HuxScript::Datum* section)
{
    QueueEffects(section, "ExplosionEffect", kQueueSize);
}

void PostProcessor::QueueEffects(const HuxScript::Datum* section, const char* name, uint32_t count)
{
    if (section == nullptr || name == nullptr)
        return;
    // The script is read into a local array first, so the lock is held only while slots are
    // filled.
    PostProcessEffectDesc read[kQueueSize];
    const uint32_t loaded = LoadNumbered(section, name, ListLength(section, name, count), read);
    // Each read description takes the first free queue slot; a full queue drops the rest.
    m_lock.Lock();
    uint32_t slot = 0;
    for (uint32_t i = 0; i < loaded; ++i)
    {
        // A slot just filled counts as loaded, so the search moves on by itself: with slots 0 and
        // 2 taken, two new descriptions go to 1 and 3.
        while (slot < kQueueSize && m_queue[slot].loaded)
            ++slot;
        if (slot == kQueueSize)
            break;
        m_queue[slot] = read[i];
    }
    m_lock.Unlock();
}

bool PostProcessor::NoEffectVisible() const
{
    for (const PP_Effect* effect : {static_cast<const PP_Effect*>(&m_bloom), &m_vivid,
                                    static_cast<const PP_Effect*>(&m_sepia), &m_invert,
                                    static_cast<const PP_Effect*>(&m_tint)})
        if (effect->IsFlashing() && effect->PP_Effect::GetIntensity() > PP_Effect::kNear)
            return false;
    return true;
}

void PostProcessor::StartQueued()
{
    // The caller must hold m_lock. Slots are served by position, so a late entry in a freed low
    // slot goes ahead of older ones.
    for (PostProcessEffectDesc& queued : m_queue)
    {
        if (!queued.loaded)
            continue;
        if (queued.playsParallel)
        {
            PlayEffect(queued);
            // Emptied only after PlayEffect, which reads the slot by reference; the default value
            // has loaded off, which frees the slot.
            queued = PostProcessEffectDesc();
            continue;
        }
        // Goes on instead of stopping, so parallel entries in later slots still start while this
        // one waits.
        if (!NoEffectVisible())
            continue;
        PlayEffect(queued);
        queued = PostProcessEffectDesc();
        // One effect in turn: the next waits until this one has faded.
        break;
    }
}

void PostProcessor::StartGreyScale(float rate, float intensity)
{
    m_sepia.SetColour(kGreyTone[0], kGreyTone[1], kGreyTone[2], kGreyTone[3]);
    m_sepia.StartFade(0.0f, intensity, rate, rate);
    // Takes the object out of flash mode, so a grey scale started here does not hold back queued
    // effects.
    m_sepia.SetFlashing(false);
    m_sepia.MarkParametersChanged();
}

void PostProcessor::StopGreyScale(float rate)
{
    m_sepia.FadeOut(rate);
    m_sepia.SetFlashing(false);
}

void PostProcessor::SetTintColour(float alpha, const float* rgba)
{
    // Both ends get the same colour and alpha, which leaves nothing to blend between, and no fade
    // is started.
    m_tint.SetStartColour(rgba);
    m_tint.SetEndColour(rgba);
    m_tint.SetAlphaRange(alpha, alpha);
    m_tint.MarkParametersChanged();
}

void PostProcessor::StartVignette(float rate, float alpha)
{
    m_vignette.StartFade(0.0f, alpha, rate, rate);
    // The range runs from the present alpha: after SetVignetteAlpha(0.3), a start with alpha 0.8
    // goes from 0.3 to 0.8.
    m_vignette.SetAlphaRange(m_vignette.GetAlphaRange()[0], alpha);
    m_vignette.MarkParametersChanged();
}

void PostProcessor::StopVignette(float rate)
{
    m_vignette.FadeOut(rate);
}

void PostProcessor::SetVignetteAlpha(float alpha)
{
    m_vignette.SetAlphaRange(alpha, alpha);
    m_vignette.MarkParametersChanged();
}
