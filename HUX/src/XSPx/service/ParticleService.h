// ParticleService: the engine service that owns every live particle emitter. Game code asks it
// for an emitter made from a template and steers it through the XEmitterEntity it gets; the
// emitters attached to its particles are made with it, on the main thread. Once a frame the
// service steps every live emitter as a job on its own two workers (the emitters that own
// attached emitters first, then the attached ones, so no job reads what another writes), makes
// again on the main thread a state a job found missing, and drops the emitters that finished or
// were released. Its clock stands still while the game is paused. Published in a global from
// construction to the task-death message; everything but the jobs runs on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XTask/Service.h"

extern const CLSID CLSID_ParticleService;

class IXParticleScene;
class ParticleServiceEmitterTask;
class XEmitterEntity;
class XGroup;
class XParticleEmitter;
class XTThreadPoolLocal;
struct ParticleEmitterNode;

class ParticleService : public Service
{
public:
    static constexpr uint32_t kJobCount = 1000;
    static constexpr uint32_t kWorkerCount = 2;
    static constexpr int32_t kWorkerPriority = 300;
    // The layer the emitters attached to particles are drawn in.
    static constexpr const char* kChildLayer = "DRL_RenderGeometry_GameSheep";
    // The names the application registers the resource hooks under.
    static constexpr const char* kDescriptorHookName = "CreateParticleDesc";
    static constexpr const char* kInstanceHookName = "CreateParticleInst";
    static constexpr const char* kDeleteHookName = "DeleteParticleInstance";
    static constexpr const char* kRenderRootName = "PartServiceROOT";
    // The graphical resource every emitter's instance is made of.
    static constexpr const char* kInstanceResourceName = "ParticleInstance";
    // What one attached emitter costs against the particle memory budget beyond its own
    // particles: its entity, its copy of the template, its particle geometry and its instance.
    static constexpr uint32_t kAttachedEmitterCost = 4096;

    ParticleService();

    // The record's factory: a new service with count 0.
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();
    // The published service, or null.
    static ParticleService* GetInstance();

    // ---- task slots ----
    // The frame at the given service time: the jobs (unless paused), then the list walks.
    // Answers 0: every frame.
    float Update(float time) override;
    // Advances the clock by the time since the last call (not while paused). Answers 1/60 s.
    float UpdateScheduled(float time) override;
    // The frame at the service clock; hands a new render root to the scene once. Answers 0.
    float UpdateEveryFrame(float time) override;
    // Scheduled and every frame.
    uint32_t GetUpdateFlags() override;
    // Birth also clears the pause, the counts, the memory in use and the next id; death clears
    // the global.
    int32_t HandleMessage(Message* message) override;

    // ---- operations for the game ----
    // A live emitter cloned from the template (and its attached templates, when given), drawn
    // in the named layer; a new reference, or null without a template or memory. An emitter
    // whose instance cannot be made comes back without a state and never runs. With templates,
    // one emitter of each is made here for every particle slot, each charged against the
    // particle memory budget; those past it are refused, with a log line. A non-zero keep
    // holds the emitter, once it has run out, in the kept list for RestartEmitter instead of
    // dropping it.
    XEmitterEntity* CreateEmitter(XParticleEmitter* templ, const char* layer, uint32_t keep,
                                  XParticleEmitter* secondary, XParticleEmitter* death);
    // A kept emitter that ran out back at the head of the active list, its state begun again at
    // the service clock and switched on. False (nothing done) when the emitter is not kept.
    bool RestartEmitter(XEmitterEntity* entity);
    // Whether the entity waits in the kept list.
    bool IsKept(const XEmitterEntity* entity) const;
    // Every live emitter is dropped at the end of the next frame.
    void ReleaseAllEmitters();
    // The group all particle geometry is drawn under; held by the caller, not referenced here.
    void SetRenderRoot(XGroup* group);
    // Capped at 1; the service keeps it at 0 or more, the emitters get the capped value.
    void SetRateModifier(float value);
    // Particles of emitters that allow it die below this level, in every emitter from now on.
    void SetWaterLevel(float level);
    // Set and cleared by the game's pause: the clock and the jobs stand still.
    void SetPaused(bool paused) { m_paused = paused ? 1 : 0; }
    bool IsPaused() const { return m_paused != 0; }
    // The seed every emitter made from now on derives its generator from (with its id).
    void SetSeed(uint32_t seed) { m_seed = seed; }
    uint32_t GetSeed() const { return m_seed; }
    // The renderer's side; not owned. Null: instances are made detached and nothing is drawn.
    void SetScene(IXParticleScene* scene) { m_scene = scene; }

    // 0 until the first frame starts the workers.
    uint32_t GetWorkerCount() const;
    uint32_t GetActiveCount() const { return m_activeCount; }
    uint32_t GetMemoryInUse() const { return m_memoryInUse; }
    uint32_t GetNextEmitterId() const { return m_nextEmitterId; }
    float GetClock() const { return m_clock; }
    float GetRateModifier() const { return m_rateModifier; }
    XGroup* GetRenderRoot() const { return m_renderRoot; }
    bool IsRenderRootAttached() const { return m_rootAttached != 0; }
    bool HasWaterLevel() const { return m_waterLevelSet != 0; }
    float GetWaterLevel() const { return m_waterLevel; }
    // "PS_<ShaderResource>_<TextureResource>" of the last emitter made.
    const XString& GetParticleSetName() const { return m_particleSetName; }
    // Whether the entity is in the active list.
    bool IsListed(const XEmitterEntity* entity) const;
    // An entity's state going away hands its estimate back.
    void ReturnMemory(uint32_t bytes) { m_memoryInUse = bytes < m_memoryInUse ? m_memoryInUse - bytes : 0; }

    // ---- the resource hooks (ParticleServiceHooks.cpp) ----
    // Descriptor: a new "PartServiceROOT" group in *root (the old one released), bit 0 of *flags.
    static HRESULT CreateDescriptorRoot(HuxPtr<XGroup>* root, uint32_t* flags);
    // Instance: a copy of the render root's child named like the current particle set (or of
    // its first child) appended to the instance's top group.
    static HRESULT FillInstance(XGroup* topGroup);
    // Delete: nothing to do.
    static HRESULT DeleteInstance();

protected:
    // Stops the workers and releases every listed emitter.
    ~ParticleService() override;

private:
    void StartWorkers();
    // One batch per kJobCount live nodes of the one group.
    void RunJobs(float time, bool children);
    // What a job cannot make on a worker: a state it found missing, made at the frame's time
    // (with its attached emitters) before the emitter's next job.
    void RemakeMissingStates(float time);
    // The attached emitters of every slot of the parent's new state, so that each birth finds
    // its own; past the budget the rest are refused.
    void AttachChildren(XEmitterEntity& parent);
    // Answers how many it made; stops at the first the budget refuses.
    uint32_t MakeChildren(std::vector<HuxPtr<XEmitterEntity>>& children, XParticleEmitter* templ);
    // Drops finished and released emitters; the attached emitters of a released one end at time.
    void SweepActiveList(float time);
    void SweepKeptList();
    // The instance step of creation: the scene's, or a detached node made here.
    HRESULT MakeInstance(const char* layer, XEmitterEntity& entity);
    void ReleaseList(ParticleEmitterNode*& head);

    uint8_t m_paused = 0;
    uint8_t m_workersTried = 0;
    ParticleEmitterNode* m_active = nullptr;
    ParticleEmitterNode* m_kept = nullptr;
    uint32_t m_activeCount = 0;
    uint32_t m_memoryInUse = 0;
    uint32_t m_nextEmitterId = 0;
    float m_clock = 0.0f;
    float m_lastScheduled = 0.0f;
    XGroup* m_renderRoot = nullptr;
    uint8_t m_rootAttached = 0;
    uint8_t m_waterLevelSet = 0;
    float m_waterLevel = 0.0f;
    float m_rateModifier = 1.0f;
    uint32_t m_seed = 0;
    XString m_particleSetName;
    IXParticleScene* m_scene = nullptr;
    std::unique_ptr<XTThreadPoolLocal> m_pool;
    std::unique_ptr<ParticleServiceEmitterTask[]> m_jobs;
};
