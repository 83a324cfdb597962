// The service's life and frame, in the order a frame runs: the workers started once, the jobs
// of the emitters that own attached emitters, then those of the attached emitters, the states
// the jobs found missing, and the walks that drop finished and released emitters.
#include "XSPx/service/ParticleService.h"

#include <new>

#include "XBase/HuxClassRegistrar.h"
#include "XBase/XServiceClass.h"
#include "XSPx/XSPxModule.h"
#include "XSPx/emitters/XParticleEmitter.h"
#include "XSPx/service/ParticleServiceEmitterTask.h"
#include "XSPx/service/XEmitterEntity.h"
#include "XSPx/state/BaseEmitterState.h"
#include "XSPx/step/XParticleStep.h"
#include "XT/XTThreadPoolLocal.h"
#include "XTask/Message.h"
#include "XTask/TaskHandle.h"

const CLSID CLSID_ParticleService = {
    0xB9413C98, 0xF9CF, 0x45C9, {0x98, 0x39, 0x8E, 0x46, 0xC7, 0xB6, 0x04, 0x0A}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "ParticleService", 0, sizeof(ParticleService), &CLSID_ParticleService, &g_XSPxModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(ParticleService::GetStaticClass());

// Affinity -1: worker i runs on core i.
constexpr int32_t kWorkerAffinity = -1;

constinit ParticleService* s_instance = nullptr;
} // namespace

HuxClass* ParticleService::GetStaticClass()
{
    static XServiceClass record(&kDescriptor, Service::GetStaticClass(), &ParticleService::Create);
    return &record;
}

IXUnknown* ParticleService::Create()
{
    ParticleService* service = new (std::nothrow) ParticleService;
    return service != nullptr ? static_cast<IXSerializable*>(service) : nullptr;
}

ParticleService* ParticleService::GetInstance()
{
    return s_instance;
}

ParticleService::ParticleService()
    : Service(GetStaticClass()), m_pool(new XTThreadPoolLocal),
      m_jobs(new ParticleServiceEmitterTask[kJobCount])
{
    m_pool->SetName("ParticleService");
    s_instance = this;
}

ParticleService::~ParticleService()
{
    // The workers go first: nothing may be stepping while the emitters are released. The global
    // goes before the emitters, whose states would hand their memory back to it.
    m_pool.reset();
    if (s_instance == this)
        s_instance = nullptr;
    ReleaseList(m_active);
    ReleaseList(m_kept);
    m_activeCount = 0;
}

void ParticleService::ReleaseList(ParticleEmitterNode*& head)
{
    while (head != nullptr)
    {
        ParticleEmitterNode* node = head;
        head = node->next;
        if (node->entity != nullptr)
        {
            node->entity->m_inActiveList = 0;
            node->entity->Release();
        }
        delete node;
    }
}

// ---- task slots ---------------------------------------------------------------------------------

int32_t ParticleService::HandleMessage(Message* message)
{
    Service::HandleMessage(message);
    if (message == nullptr)
        return 0;
    if (message->Type == kTaskMsg_Birth)
    {
        m_paused = 0;
        m_activeCount = 0;
        m_memoryInUse = 0;
        m_nextEmitterId = 0;
    }
    else if (message->Type == kTaskMsg_Death && s_instance == this)
    {
        s_instance = nullptr;
    }
    return 0;
}

uint32_t ParticleService::GetUpdateFlags()
{
    return kTaskUpdateFlag_Scheduled | kTaskUpdateFlag_EveryFrame;
}

float ParticleService::UpdateScheduled(float time)
{
    // The time is always recorded, so that the clock does not jump when the pause ends.
    if (!m_paused)
        m_clock += time - m_lastScheduled;
    m_lastScheduled = time;
    return kTaskLogicStep;
}

float ParticleService::UpdateEveryFrame(float)
{
    Update(m_clock);
    if (m_renderRoot != nullptr && !m_rootAttached && m_scene != nullptr &&
        SUCCEEDED(m_scene->AddRenderRoot(m_renderRoot)))
        m_rootAttached = 1;
    return 0.0f;
}

float ParticleService::Update(float time)
{
    StartWorkers();
    if (m_active != nullptr)
    {
        if (!m_paused)
        {
            m_pool->Wait();
            RunJobs(time, false);
            RunJobs(time, true);
            RemakeMissingStates(time);
        }
        SweepActiveList(time);
    }
    SweepKeptList();
    return 0.0f;
}

uint32_t ParticleService::GetWorkerCount() const
{
    return m_pool->IsStarted() ? m_pool->GetThreadCount() : 0;
}

void ParticleService::StartWorkers()
{
    // Once: a pool that could not start runs its batches on this thread.
    if (m_workersTried)
        return;
    m_workersTried = 1;
    m_pool->Start(kWorkerCount, kWorkerAffinity, kWorkerPriority);
}

void ParticleService::RunJobs(float time, bool children)
{
    uint32_t queued = 0;
    for (ParticleEmitterNode* node = m_active; node != nullptr; node = node->next)
    {
        if (node->dead || node->entity == nullptr || node->entity->IsChild() != children)
            continue;
        // More live emitters than jobs: the ones past the table run in a batch of their own.
        if (queued == kJobCount)
        {
            m_pool->Run();
            queued = 0;
        }
        ParticleServiceEmitterTask& job = m_jobs[queued++];
        job.Set(node, time);
        m_pool->AddTask(&job);
    }
    // This thread only waits for the batch: it runs the jobs itself and wakes the workers only
    // for a batch that outlasts a wake-up, so a frame's few short emitters cost no wake-up.
    if (queued > 0)
        m_pool->Run();
}

void ParticleService::RemakeMissingStates(float time)
{
    // New emitters go in at the head, in front of the walk, so none of them is visited here.
    for (ParticleEmitterNode* node = m_active; node != nullptr; node = node->next)
    {
        XEmitterEntity* entity = node->entity;
        if (node->dead || entity == nullptr || !entity->IsCreated() || entity->GetKind() == kEmitterKind_Plain ||
            entity->GetState() != nullptr)
            continue;
        m_memoryInUse += XEmitterStates::Make(*entity->GetEmitter(), entity->GetKind(), time,
                                              {m_memoryInUse, m_seed, entity->GetId()});
        AttachChildren(*entity);
    }
}

void ParticleService::AttachChildren(XEmitterEntity& parent)
{
    BaseEmitterState* state = parent.GetState();
    if (state == nullptr)
        return;
    XParticleEmitter* emitter = parent.GetEmitter();
    const size_t wanted = state->secondaryChildren.size() + state->deathChildren.size();
    uint32_t made = MakeChildren(state->secondaryChildren, emitter->GetSecondaryTemplate());
    if (made == state->secondaryChildren.size())
        made += MakeChildren(state->deathChildren, emitter->GetDeathTemplate());
    if (made < wanted)
        XSPxLogError("***Warning : emitter \"%s\": %zu of its %zu attached emitters refused, past the particle "
                     "memory budget",
                     static_cast<const char*>(emitter->m_name), wanted - made, wanted);
}

uint32_t ParticleService::MakeChildren(std::vector<HuxPtr<XEmitterEntity>>& children, XParticleEmitter* templ)
{
    uint32_t made = 0;
    for (HuxPtr<XEmitterEntity>& child : children)
    {
        if (templ == nullptr || uint64_t(m_memoryInUse) + kAttachedEmitterCost > kParticleMemoryBudget)
            break;
        // Charged before the child's state is made, so that its particles are weighed against
        // what is left after its fixed cost: together they never take the total past the budget.
        m_memoryInUse += kAttachedEmitterCost;
        XEmitterEntity* entity = CreateEmitter(templ, kChildLayer, 0, nullptr, nullptr);
        if (entity == nullptr)
        {
            m_memoryInUse -= kAttachedEmitterCost;
            break;
        }
        entity->m_charge = kAttachedEmitterCost;
        entity->m_child = 1;
        entity->GetEmitter()->m_emitterStaysAliveWhenExpired = true;
        entity->SetActive(false, false);
        child.Attach(entity);
        ++made;
    }
    return made;
}

void ParticleService::SweepActiveList(float time)
{
    ParticleEmitterNode** link = &m_active;
    while (*link != nullptr)
    {
        ParticleEmitterNode* node = *link;
        XEmitterEntity* entity = node->entity;
        if (!node->dead && entity != nullptr && (entity->IsFinished() || entity->IsReleaseRequested()))
            node->dead = 1;
        if (!node->dead && entity != nullptr)
        {
            link = &node->next;
            continue;
        }
        *link = node->next;
        m_activeCount -= 1;
        if (entity != nullptr)
        {
            entity->m_inActiveList = 0;
            // A finished parent ended its attached emitters in its step; one let go of did not.
            if (!entity->IsFinished())
                if (BaseEmitterState* state = entity->GetState())
                    XParticleStep::EndAttached(*state, time);
        }
        if (node->keep && entity != nullptr && !entity->IsReleaseRequested())
        {
            node->next = m_kept;
            m_kept = node;
            continue;
        }
        if (entity != nullptr)
            entity->Release();
        delete node;
    }
}

void ParticleService::SweepKeptList()
{
    ParticleEmitterNode** link = &m_kept;
    while (*link != nullptr)
    {
        ParticleEmitterNode* node = *link;
        if (node->entity != nullptr && !node->entity->IsReleaseRequested())
        {
            link = &node->next;
            continue;
        }
        *link = node->next;
        if (node->entity != nullptr)
            node->entity->Release();
        delete node;
    }
}

bool ParticleService::IsKept(const XEmitterEntity* entity) const
{
    for (const ParticleEmitterNode* node = m_kept; node != nullptr; node = node->next)
        if (node->entity == entity)
            return true;
    return false;
}

bool ParticleService::RestartEmitter(XEmitterEntity* entity)
{
    ParticleEmitterNode** link = &m_kept;
    while (*link != nullptr && (*link)->entity != entity)
        link = &(*link)->next;
    ParticleEmitterNode* node = *link;
    if (entity == nullptr || node == nullptr)
        return false;
    *link = node->next;
    node->dead = 0;
    node->next = m_active;
    m_active = node;
    entity->m_inActiveList = 1;
    entity->m_finished = 0;
    m_activeCount += 1;
    XParticleEmitter* emitter = entity->GetEmitter();
    if (BaseEmitterState* state = entity->GetState(); state != nullptr && emitter != nullptr)
    {
        // The clock is seconds, as every state's; the life begins again from now.
        state->Initialise(*emitter, m_clock);
        AttachChildren(*entity);
    }
    entity->SetActive(true, false);
    return true;
}

bool ParticleService::IsListed(const XEmitterEntity* entity) const
{
    for (const ParticleEmitterNode* node = m_active; node != nullptr; node = node->next)
        if (node->entity == entity)
            return true;
    return false;
}
