/*
 * Drives particle emitters from a scene node, one set for its idle state and one for each response
 * hash. CollectChildTriggers prepares them through LoadDefinition, which reads an effect list,
 * clones each effect and has the particle service make an emitter that starts switched off. From
 * then on Fire switches on one response's set and __RT_Update the idle set, and both use
 * PlaceEmitter for position and wind. A response added later stays without emitters until the next
 * collection. Release undoes the loading, and has to run before a definition's emitters are
 * dropped.
 */
#include "WorldSystem/Runtime/WS_RSGNodeParticle.h"

#include <cstring>

#include "WorldSystem/Runtime/WS_ParticleEffectList.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/HuxReadObject.h"
#include "XS/core/XSClassKind.h"
#include "XSPx/emitters/XParticleEmitter.h"
#include "XSPx/service/ParticleService.h"
#include "XSPx/service/XEmitterEntity.h"

namespace
{
// The particle pass of the node's tier.
const char* PassOfTier(uint32_t tier)
{
    // Tiers without a case of their own, 0 and 1 among them, draw in the back pass.
    switch (tier)
    {
    case 2:
        return "FWDP_Transparent:ParticlesFront";
    case 3:
        return "FWDP_Transparent:ParticlesAdditive";
    default:
        return "FWDP_Transparent:ParticlesBack";
    }
}

// The effect of one "File = " name: the engine object read from "particles:/" + name and a copy
// of it; null when the name is not safe or the file does not hold a particle effect.
HuxPtr<XParticleEmitter> LoadEffect(const std::string& name)
{
    HuxPtr<XParticleEmitter> effect;
    // Tested before a path is built from the name, so a refused name is not opened at all.
    if (!WS_IsSafeParticleName(name.c_str()))
        return effect;
    IXSerializable* read = nullptr;
    // A read that reports success but yields no object is treated as a failure too.
    if (FAILED(HuxReadObjectFromFile(WS_ParticlePath(name.c_str()).c_str(), &read, nullptr)) || read == nullptr)
        return effect;
    HuxPtr<IXSerializable> loaded;
    loaded.Attach(read);
    // A file holding some other class of object gives null here, and the caller gets an empty
    // pointer.
    if (XParticleEmitter* emitter = XSCast<XParticleEmitter>(loaded.Get()))
        effect = XSCast<XParticleEmitter>(emitter->Clone());
    return effect;
}
} // namespace

// ---- ParticleEventDef ----

ParticleEventDef::ParticleEventDef() = default;
// Defaulted here because the header only declares XEmitterEntity and XParticleEmitter, and
// handling the pointer lists can need the full types. Destruction does not switch emitters off or
// hand them back; Release does that and must come first, as in RemoveResponse.
ParticleEventDef::~ParticleEventDef() = default;
ParticleEventDef::ParticleEventDef(const ParticleEventDef& other) = default;
ParticleEventDef& ParticleEventDef::operator=(const ParticleEventDef& other) = default;

// Keeps m_Filename, so with the mark cleared the same definition can be loaded again by a later
// collection.
void ParticleEventDef::Release()
{
    for (HuxPtr<XEmitterEntity>& emitter : emitters)
    {
        if (!emitter)
            continue;
        emitter->SetActive(false, true);
        emitter->RequestRelease();
    }
    emitters.clear();
    effects.clear();
    delays.clear();
    loaded = false;
}

// ---- the node ----

WS_RSGNodeParticle::WS_RSGNodeParticle()
{
    // Calls the non-virtual helper, since a virtual call in a constructor would not reach a
    // derived class's Reset anyway.
    ResetParticle();
}

WS_RSGNodeParticle::~WS_RSGNodeParticle()
{
    m_IdleParticleEvent.Release();
    for (auto& [key, definition] : m_ParticleActions)
        definition.Release();
}

WS_RSGNodeParticle* WS_RSGNodeParticle::Clone() const
{
    return MakeCopy(*this);
}

void WS_RSGNodeParticle::CopyFrom(const WS_RSGNodeParticle& source)
{
    if (&source == this)
        return;
    WS_RSGNodeTrigger::CopyFrom(source);
    m_IdleParticleEvent = source.m_IdleParticleEvent;
    m_ParticleActions = source.m_ParticleActions;
}

void WS_RSGNodeParticle::Reset()
{
    ResetParticle();
}

// The responses lose their emitters and file names but keep their keys, so HasResponse still
// answers true for them afterwards. RemoveResponse takes an entry out.
void WS_RSGNodeParticle::ResetParticle()
{
    WS_RSGNodeTrigger::Reset();
    for (auto& [key, definition] : m_ParticleActions)
    {
        definition.Release();
        definition.m_Filename = "";
    }
    m_IdleParticleEvent.Release();
    m_IdleParticleEvent.m_Filename = "";
    SetColour(40.0f / 255.0f, 40.0f / 255.0f, 150.0f / 255.0f, 1.0f);
}

void WS_RSGNodeParticle::AddResponse(uint32_t hash)
{
    // Makes the entry when the hash is new. One that exists is released first, because the
    // assignment below would drop its emitters without handing them back; adding a hash twice
    // therefore leaves a blank response.
    ParticleEventDef& definition = m_ParticleActions[hash];
    definition.Release();
    definition = ParticleEventDef();
}

void WS_RSGNodeParticle::RemoveResponse(uint32_t hash)
{
    const auto found = m_ParticleActions.find(hash);
    if (found == m_ParticleActions.end())
        return;
    found->second.Release();
    m_ParticleActions.erase(found);
}

bool WS_RSGNodeParticle::HasResponse(uint32_t hash) const
{
    return m_ParticleActions.count(hash) != 0;
}

// The pointer stays valid while other responses come and go, as std::map does not move its
// entries. It ends when this entry is erased.
ParticleEventDef* WS_RSGNodeParticle::FindResponse(uint32_t hash)
{
    const auto found = m_ParticleActions.find(hash);
    return found != m_ParticleActions.end() ? &found->second : nullptr;
}

void WS_RSGNodeParticle::LoadDefinition(ParticleEventDef& definition)
{
    // A node can be asked twice (listed itself and collected by its parent trigger): what is
    // loaded stays loaded until Reset.
    if (definition.loaded)
        return;
    const char* name = definition.m_Filename;
    // Returns without setting the loaded mark, so a file name given later is picked up by the next
    // collection.
    if (name[0] == 0 || std::strcmp(name, ".txt") == 0)
        return;
    WS_ParticleEffectList list;
    list.Load(name);
    ParticleService* service = ParticleService::GetInstance();
    const char* pass = PassOfTier(GetTier());
    for (const std::string& effectName : list.names)
    {
        // A name that fails is left out and the others still load, so there can be fewer effects
        // than names in the list.
        HuxPtr<XParticleEmitter> effect = LoadEffect(effectName);
        if (!effect)
            continue;
        // The service keeps an emitter of a world effect alive when its life runs out, so a
        // later firing can start it again.
        effect->m_emitterStaysAliveWhenExpired = true;
        definition.effects.push_back(effect);
        // Without the service the effects are kept but no emitters are made, and the definition
        // still counts as loaded.
        if (service == nullptr)
            continue;
        HuxPtr<XEmitterEntity> emitter;
        emitter.Attach(service->CreateEmitter(effect, pass, 1, nullptr, nullptr));
        if (!emitter)
            continue;
        // Kept off until a firing or the idle update switches it on.
        emitter->SetActive(false, true);
        definition.emitters.push_back(emitter);
    }
    definition.delays = list.delays;
    definition.loaded = true;
}

void WS_RSGNodeParticle::CollectChildTriggers()
{
    WS_RSGNodeTrigger::CollectChildTriggers();
    LoadDefinition(m_IdleParticleEvent);
    for (auto& [key, definition] : m_ParticleActions)
        LoadDefinition(definition);
}

void WS_RSGNodeParticle::PlaceEmitter(XEmitterEntity& emitter) const
{
    emitter.SetPosition(GetFinalPos());
    // Starts at zero, so a node whose graph has no run-time owner clears the wind on the emitter
    // instead of leaving an earlier one.
    float wind[2] = {0.0f, 0.0f};
    if (const WS_RunTimeSceneGraph* runtime = WS_RunTimeSceneGraph::FindOwner(GetSceneGraph()))
    {
        wind[0] = runtime->GetWind().x;
        wind[1] = runtime->GetWind().y;
    }
    // Only the first two axes carry wind: 0.5 and -0.2 become 50, -20 and 0.
    emitter.SetWind({wind[0] * 100.0f, wind[1] * 100.0f, 0.0f});
}

bool WS_RSGNodeParticle::Fire(const RT_Message& message)
{
    ParticleEventDef* response = FindResponse(message.nameHash);
    // A name without a response is no failure: the answer is true, and the trigger's own Fire is
    // not run.
    if (response == nullptr)
        return true;
    WS_RSGNodeTrigger::Fire(message);
    for (HuxPtr<XEmitterEntity>& emitter : response->emitters)
    {
        emitter->SetActive(true, false);
        // The place and wind are taken at the moment of firing. The update moves only the idle
        // emitters, so a response stays where it started even if the node moves on.
        PlaceEmitter(*emitter);
    }
    return true;
}

void WS_RSGNodeParticle::__RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                     float parentAngle)
{
    WS_RSGNodeTrigger::__RT_Update(parentFlags, parentActive, parentMatrix, parentAngle);
    // Comes after the trigger's pass and before the loop, so the idle emitters are switched off in
    // the same frame in which the node sinks.
    if (!IsDestroyed() && GetFinalPos().y < WS_System::GetInstance()->GetWaterLevel())
        SetDestroyed(true);
    for (HuxPtr<XEmitterEntity>& emitter : m_IdleParticleEvent.emitters)
    {
        if (IsDestroyed())
        {
            emitter->SetActive(false, false);
            continue;
        }
        // Repeated every frame along with the placing, so the idle effect follows a moving node
        // and a changing wind.
        emitter->SetActive(true, false);
        PlaceEmitter(*emitter);
    }
}

bool WS_RSGNodeParticle::Render()
{
    // The trigger's result is not passed on; the answer is true either way.
    WS_RSGNodeTrigger::Render();
    return true;
}
