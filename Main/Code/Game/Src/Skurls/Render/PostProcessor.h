// PostProcessor: the game's full-screen image effects (sepia, grey scale, tint, invert, vivid,
// vignette; bloom fades but reaches no pass) and the two passes that draw them: the combine
// pass that puts the main canvas on the display, and the effect pass over the main canvas.
// Game code starts effects directly or plays descriptions from data; the effects helper
// initialises it on its first frame and steps it every frame; the application tells it of
// every display change and the game flow's exit resets it.
#pragma once

#include <cstdint>

#include "Skurls/Render/FullScreenPass.h"
#include "Skurls/Render/PP_Bloom.h"
#include "Skurls/Render/PP_Sepia.h"
#include "Skurls/Render/PP_Tint.h"
#include "Skurls/Render/PP_Vignette.h"
#include "Skurls/Render/PostProcessEffectDesc.h"
#include "XBase/HuxPtr.h"
#include "XT/XTMutex.h"

namespace HuxScript
{
class Datum;
}

class IXResourceInstance;
class XCamera;
class XGroup;
class XUniformVector4f;

class PostProcessor
{
public:
    static constexpr uint32_t kQueueSize = 5;
    static constexpr const char* kCombineResource = "Combine";
    static constexpr const char* kEffectsResource = "PP_Sepia";
    static constexpr const char* kEffectsLayer = "EffectsPass:EffectsLayer";
    static constexpr const char* kCopyLayer = "EffectsCopyPass:EffectsCopyLayer";
    static constexpr const char* kMainColour = "DRS_MainColour";
    static constexpr const char* kScreenCopy = "DRS_EffectsScreen";

    // The post-processor, made on first use.
    static PostProcessor* GetInstance();
    // The post-processor, or null while none exists.
    static PostProcessor* PeekInstance();
    static void DestroyInstance();

    void Initialise();
    bool IsInitialised() const { return m_initialised; }
    // The frame step at this clock time (seconds).
    void Update(float time);
    // A display of this size and flag: the passes are rebuilt for it on the next update.
    void OnDisplayChanged(int32_t width, int32_t height, int32_t flag);
    // Back to the values of a new post-processor: every effect at rest, every pass released.
    void Reset();

    // ---- timed effects ----
    // Plays a description (a Manual one is locked first); nothing for other styles.
    void PlayEffect(PostProcessEffectDesc& desc);
    // The effect of the description's type fades out at its out rate.
    void StopEffect(const PostProcessEffectDesc& desc);
    // Queues the section's "ExplosionEffect1".. ("NumOfEffects", at most 5).
    void PlayExplosionEffects(const HuxScript::Datum* section);
    // Queues "<name>1".."<name>count" (count at most 5), to the first missing entry.
    void QueueEffects(const HuxScript::Datum* section, const char* name, uint32_t count);
    // Resets the five outputs, then loads "<name>1".. to the first missing entry: for
    // "ExplosionEffect" as many as "NumOfEffects" (at most 5), else 5. Answers the count loaded.
    static uint32_t LoadEffectList(const HuxScript::Datum* section, const char* name, PostProcessEffectDesc* out);

    // ---- direct controls ----
    void StartGreyScale(float rate, float intensity);
    void StopGreyScale(float rate);
    void SetTintColour(float alpha, const float* rgba);
    void StartVignette(float rate, float alpha);
    void StopVignette(float rate);
    void SetVignetteAlpha(float alpha);
    float GetVignetteAlpha() const { return m_vignette.GetAlphaRange()[0]; }
    // Post-processing stays on whatever the settings say.
    void SetActive(bool) {}

    // ---- pass callbacks: each builds its pass once under the instance's root ----
    static HRESULT CreateCombineGeometry(IXResourceInstance* instance);
    static HRESULT CreateEffectsGeometry(IXResourceInstance* instance);

    // ---- state ----
    bool IsActiveDirty() const { return m_activeDirty; }
    bool AreLayersDirty() const { return m_layersDirty; }
    bool HasDisplayChanged() const { return m_displayChanged; }
    float GetFrameDelta() const { return m_delta; }
    const PostProcessEffectDesc& GetQueued(uint32_t i) const { return m_queue[i]; }
    PP_Sepia& GetSepia() { return m_sepia; }
    PP_Tint& GetTint() { return m_tint; }
    PP_Effect& GetInvert() { return m_invert; }
    PP_Effect& GetVivid() { return m_vivid; }
    PP_Vignette& GetVignette() { return m_vignette; }
    PP_Bloom& GetBloom() { return m_bloom; }
    IXResourceInstance* GetCombineResource() const { return m_pCombine.Get(); }
    IXResourceInstance* GetEffectsResource() const { return m_pEffects.Get(); }
    FullScreenPass& GetCombinePass() { return m_combinePass; }
    FullScreenPass& GetEffectsPass() { return m_effectsPass; }
    // How many times each resource was made since the post-processor was.
    uint32_t GetActivationCount() const { return m_activations; }

private:
    PostProcessor();
    ~PostProcessor();

    // The effect object of a type, or null (bloom and none).
    PP_Effect* EffectOf(int32_t type);
    // No effect is visible: each is at rest or faded to at most 1/255.
    bool NoEffectVisible() const;
    void StartQueued();
    void UpdateEffects();
    void WriteEffectMode();
    void ReleaseResources(bool force);
    void Activate();
    // The combine resource's background nodes (the instances placed under it) are shown only
    // while the backdrop pass is on.
    void ShowBackgroundNodes();
    void CopyScreen();

    XTMutex m_lock;
    bool m_initialised = false;
    bool m_activeDirty = true;
    bool m_layersDirty = true;
    bool m_displayChanged = true;
    bool m_released = false;
    bool m_hasTime = false;
    int32_t m_width = -1;
    int32_t m_height = -1;
    int32_t m_flag = -1;
    float m_scale = 1.2f;
    float m_time = 0.0f;
    float m_delta = 0.0f;
    uint32_t m_activations = 0;
    HuxPtr<IXResourceInstance> m_pCombine;
    HuxPtr<IXResourceInstance> m_pEffects;
    HuxPtr<XCamera> m_pCamera;
    HuxPtr<XCamera> m_pGuiCamera;
    HuxPtr<XCamera> m_pCopyCamera;
    HuxPtr<XUniformVector4f> m_pEffectMode;
    PP_Bloom m_bloom;
    PP_Effect m_vivid;
    PP_Sepia m_sepia;
    PP_Effect m_invert;
    PP_Tint m_tint;
    PP_Vignette m_vignette;
    float m_modes[4] = {};
    PostProcessEffectDesc m_queue[kQueueSize];
    FullScreenPass m_combinePass;
    FullScreenPass m_effectsPass;
};
