// ParticleMan: the particle library: every particle effect of the game by name. At birth it
// makes sure the engine's particle service runs, reads the effect list "ParticleList.txt" and
// each effect file it names (all below "particles:/"), loads each distinct emitter file once as
// an emitter template, and keeps one description per effect (newest first, so of two names with
// one hash the later listed is found). It also hands the particle service the root group of the
// particle shader bundle, which it keeps alive, and owns the detail level every emitter gets.
// The game flow makes it first of the game services.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Skurls/Render/ParticleEffectDesc.h"
#include "Skurls/TaskTree/PublishedService.h"
#include "XBase/HuxPtr.h"

extern const CLSID CLSID_ParticleMan;

class XGroup;
class XParticleEmitter;

class ParticleMan : public PublishedService<ParticleMan>
{
public:
    static constexpr uint32_t kMaxListEntries = 256;
    static constexpr uint32_t kMaxTemplates = 512;
    static constexpr size_t kMaxLineLength = 255;
    static constexpr const char* kListFile = "ParticleList.txt";
    static constexpr const char* kShaderBundlePath = "bootBundles:/ParticleShaders.hux";

    ParticleMan();
    static HuxClass* GetStaticClass();

    // The hash every effect and particle name is found by: h = 5381, then (h * 33) xor byte.
    static uint32_t HashName(const char* name);

    // The first description whose hash is the name's, or null.
    const ParticleEffectDesc* FindEffect(const char* name) const;
    const ParticleEffectDesc* FindEffectByHash(uint32_t hash) const;
    // The template at index (null when its file did not load); indices come from descriptions.
    XParticleEmitter* GetTemplate(uint32_t index) const;
    uint32_t GetTemplateCount() const { return m_templateCount; }
    const ParticleEffectDesc* GetFirstEffect() const { return m_effects; }
    // Capped at 1 and handed to the particle service; a new level reaches every template.
    void SetDetailLevel(float level);
    float GetDetailLevel() const { return m_detailLevel; }
    bool IsShaderBundleLoaded() const { return m_shaderBundleLoaded != 0; }
    XGroup* GetShaderRoot() const { return m_shaderRoot.Get(); }

    // ---- task slots ----
    // Nothing to do: answers 1/60 s.
    float UpdateScheduled(float time) override;
    // Birth: the base's, then OnBirth; death: OnDeath, then the base's.
    int32_t HandleMessage(Message* message) override;
    // The particle service, the detail level, the effects and their templates, the shaders.
    virtual void OnBirth();
    // Frees every description.
    virtual void OnDeath();

protected:
    ~ParticleMan() override;

private:
    struct ScratchEmitter
    {
        char file[kMaxLineLength + 1];
        uint32_t delay;
    };

    void StartParticleService();
    void ReadList();
    // False (logged) when the effect file cannot be read.
    bool ReadEffectFile(const char* listEntry);
    void AddEffect(const char* listEntry);
    // The index of the template loaded from file in this pass, loading it when it is new; false
    // (logged once) when the table is full.
    bool FindOrLoadTemplate(const char* file, uint32_t& index);
    void LoadShaderBundle();
    void ApplyDetailLevel(float level);

    struct ListEntry
    {
        char file[kMaxLineLength + 1];
    };
    std::unique_ptr<ListEntry[]> m_list; // kMaxListEntries
    uint32_t m_listCount = 0;
    ScratchEmitter m_scratch[ParticleEffectDesc::kMaxEmitters] = {};
    uint32_t m_scratchCount = 0;
    HuxPtr<XParticleEmitter> m_templates[kMaxTemplates];
    uint32_t m_templateHashes[kMaxTemplates] = {};
    uint32_t m_templateCount = 0;
    bool m_templatesFullReported = false;
    ParticleEffectDesc* m_effects = nullptr;
    float m_detailLevel = 1.0f;
    uint8_t m_shaderBundleLoaded = 0;
    HuxPtr<XGroup> m_shaderRoot;
};
