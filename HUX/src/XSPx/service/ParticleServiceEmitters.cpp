// The game's operations on the service: making a live emitter from a template, in the order
// its steps run (clone, ids, particle geometry, instance, size sanity, state, listing, attached
// emitters), and the settings that reach every live emitter.
#include "XSPx/service/ParticleService.h"

#include <new>

#include "XBase/Huxmo.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XS/transforms/XTransform.h"
#include "XSPx/emitters/XParticleEmitter.h"
#include "XSPx/service/IXParticleScene.h"
#include "XSPx/service/ParticleServiceEmitterTask.h"
#include "XSPx/service/XEmitterEntity.h"
#include "XSPx/state/BaseEmitterState.h"

namespace
{
// Below this birth sizes are too small to draw.
constexpr float kLeastSizeSpan = 0.01f;

// A copy of every field but the obsolete ones, and the stored container flags.
HuxPtr<XParticleEmitter> CloneEmitter(XParticleEmitter* source)
{
    HuxPtr<XParticleEmitter> copy;
    if (source != nullptr)
        copy = XSCast<XParticleEmitter>(source->Clone());
    return copy;
}

// A container of class T made through the object manager, or null.
template <class T> HuxPtr<T> MakeByClassId(const CLSID* classId)
{
    HuxPtr<T> made;
    IXUnknown* object = HuxCreateInstance(classId);
    if (object != nullptr)
    {
        made = XSCast<T>(static_cast<IXSerializable*>(object));
        if (!made)
        {
            object->AddRef();
            object->Release();
        }
    }
    return made;
}

// Sizes of at least InitialSize - InitialSizeDeviation under 0.01: the span moves down.
void SanitiseSizes(XParticleEmitter& emitter)
{
    float m = emitter.m_initialSize;
    if (m - emitter.m_initialSizeDeviation < kLeastSizeSpan)
    {
        m -= kLeastSizeSpan;
        if (m == 0.0f || emitter.m_sizeChange == kSizeChangeTwoStage)
            emitter.m_initialSizeDeviation = m;
    }
}
} // namespace

HRESULT ParticleService::MakeInstance(const char* layer, XEmitterEntity& entity)
{
    if (m_scene != nullptr)
        return m_scene->CreateInstance(layer, &entity.m_instance);
    // Without a renderer the instance is a node of its own, in no layer.
    HuxPtr<XGroup> node = MakeByClassId<XGroup>(&CLSID_XGroup);
    HuxPtr<XTransform> transform = MakeByClassId<XTransform>(&CLSID_XTransform);
    if (!node || !transform)
        return E_OUTOFMEMORY;
    node->m_core = static_cast<IXSerializable*>(transform.Get());
    entity.m_instance.node = node;
    return FillInstance(node);
}

XEmitterEntity* ParticleService::CreateEmitter(XParticleEmitter* templ, const char* layer, uint32_t keep,
                                               XParticleEmitter* secondary, XParticleEmitter* death)
{
    HuxPtr<XParticleEmitter> emitter = CloneEmitter(templ);
    ParticleEmitterNode* node = new (std::nothrow) ParticleEmitterNode;
    XEmitterEntity* entity = new (std::nothrow) XEmitterEntity;
    if (!emitter || node == nullptr || entity == nullptr)
    {
        delete node;
        delete entity;
        return nullptr;
    }
    entity->AddRef();
    node->entity = entity;
    node->keep = keep != 0 ? 1 : 0;
    entity->m_keep = node->keep;
    if (secondary != nullptr)
        emitter->SetSecondaryTemplate(CloneEmitter(secondary));
    if (death != nullptr)
        emitter->SetDeathTemplate(CloneEmitter(death));
    entity->m_id = m_nextEmitterId++;
    entity->m_emitter = emitter;

    HuxPtr<XPsParticleSet> set = MakeByClassId<XPsParticleSet>(&CLSID_XPsParticleSet);
    if (set)
        set->m_deferredLight.Reset();
    emitter->SetParticleSet(set);
    m_particleSetName.Format("PS_%s_%s", static_cast<const char*>(emitter->m_shaderResource),
                             static_cast<const char*>(emitter->m_textureResource));

    if (!set || FAILED(MakeInstance(layer, *entity)))
    {
        // Never listed and never stepped: the caller's reference is the only one.
        emitter->SetParticleSet(nullptr);
        delete node;
        return entity;
    }

    XGroup* instance = entity->m_instance.GetContent();
    if (instance != nullptr && instance->GetChildCount() == 1)
    {
        if (XShape* shape = XSCast<XShape>(instance->GetChild(0)))
        {
            shape->m_geometry = static_cast<IXSerializable*>(set.Get());
            entity->m_drawnShape = shape;
        }
    }
    SanitiseSizes(*emitter);

    entity->m_kind = XEmitterStates::KindOf(emitter);
    m_memoryInUse +=
        XEmitterStates::Make(*emitter, entity->m_kind, m_clock, {m_memoryInUse, m_seed, entity->m_id});
    if (XShape* shape = entity->m_drawnShape)
        shape->m_bounds = {instance->m_bounds.center, emitter->m_boundsSphereRadius};

    entity->m_created = 1;
    if (BaseEmitterState* state = emitter->GetState(); state != nullptr && m_waterLevelSet)
    {
        state->waterTest = emitter->m_allowGroundZero ? 1 : 0;
        state->waterLevel = m_waterLevel;
    }
    if (m_rateModifier >= 0.0f)
        emitter->m_rateModifier = m_rateModifier;

    node->next = m_active;
    m_active = node;
    entity->m_inActiveList = 1;
    m_activeCount += 1;
    entity->AddRef();
    // Before its first job: each particle born then switches its own attached emitter on.
    AttachChildren(*entity);
    return entity;
}

void ParticleService::ReleaseAllEmitters()
{
    for (ParticleEmitterNode* node = m_active; node != nullptr; node = node->next)
        if (node->entity != nullptr)
            node->entity->RequestRelease();
}

void ParticleService::SetRenderRoot(XGroup* group)
{
    m_renderRoot = group;
    m_rootAttached = 0;
}

void ParticleService::SetRateModifier(float value)
{
    value = value < 1.0f ? value : 1.0f;
    if (value == m_rateModifier)
        return;
    m_rateModifier = value > 0.0f ? value : 0.0f;
    for (ParticleEmitterNode* node = m_active; node != nullptr; node = node->next)
        if (node->entity != nullptr && node->entity->GetEmitter() != nullptr)
            node->entity->GetEmitter()->m_rateModifier = value;
}

void ParticleService::SetWaterLevel(float level)
{
    for (ParticleEmitterNode* list : {m_active, m_kept})
    {
        for (ParticleEmitterNode* node = list; node != nullptr; node = node->next)
        {
            XParticleEmitter* emitter = node->entity != nullptr ? node->entity->GetEmitter() : nullptr;
            BaseEmitterState* state = emitter != nullptr ? emitter->GetState() : nullptr;
            if (state == nullptr)
                continue;
            state->waterTest = emitter->m_allowGroundZero ? 1 : 0;
            state->waterLevel = level;
        }
    }
    m_waterLevelSet = 1;
    m_waterLevel = level;
}
