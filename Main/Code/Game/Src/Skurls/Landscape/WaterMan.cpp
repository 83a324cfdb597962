/*
 * Turns reports of objects meeting the water into splash meshes with sounds. Callers add requests
 * to a locked queue; Update, or the hook that runs after the pool's jobs, takes the whole queue,
 * sorts it and gives each request the first free slot while there is one. A slot is paired with
 * one mesh and goes from a requested animation to a current one to none, after which it is hidden
 * and free again. Update starts the queued splashes before it advances the slots, so a splash
 * started there gets its animation in the same update.
 */
#include "Skurls/Landscape/WaterMan.h"

#include <algorithm>
#include <cstring>

#include "Skurls/App/GameVars.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/LegacyHelpers.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_WaterMan = {0x3B8E51D7, 0x0C6A, 0x4F29, {0x95, 0x1E, 0x7D, 0x42, 0xA8, 0x0F, 0xC3, 0x66}};

HUX_GAME_CLASS_RECORD(WaterMan, XEntityClass, BaseManager)

namespace
{
WaterMan* s_pInstance = nullptr;

// The speed at which a splash sounds at full value.
constexpr float kLoudSpeed = 20.0f;
constexpr float kLeastValue = 0.1f;
constexpr float kLeastScale = 0.1f;
const char* const kSoundNames[3] = {"Skurls/Weapons/Splash", "Skurls/Weapons/BounceWater",
                                    "Skurls/Weapons/SkurlSplash"};
} // namespace

WaterMan* WaterMan::Get()
{
    return s_pInstance;
}

IXUnknown* WaterMan::Create()
{
    return static_cast<IXSerializable*>(new WaterMan);
}

WaterMan::WaterMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass())
{
    std::memset(m_slots, 0, sizeof(m_slots));
    for (uint32_t i = 0; i < kSlotCount; ++i)
    {
        m_slots[i].meshIndex = int32_t(i);
        m_slots[i].stopAnimation = m_slots[i].requestedAnimation = m_slots[i].currentAnimation = -1;
    }
    // Ready at once: requests may come before the manager initialises.
    m_lock.Initialise();
    s_pInstance = this;
    // The pool's physics steps queue after the walk; what they queue starts before the frame
    // ends, so that no request waits outside the snapshot at a frame-end save.
    static const bool installed = (TaskMan::AddAfterJobsHook(&WaterMan::StartSplashesQueuedByJobs), true);
    (void)installed;
}

WaterMan::~WaterMan()
{
    // A newer instance may have taken the pointer already; it must not be cleared then.
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

HUX_SNAPSHOT_BLOCK_DEFINE(WaterMan, BaseManager, &m_slots)

int32_t WaterMan::IsSnapshotEnabled()
{
    return m_snapshotEnabled ? 1 : 0;
}

void WaterMan::Initialise()
{
    BaseManager::Initialise();
    GameVars::ToFloat("MaxSplashObjectSize", &m_maxObjectSize);
    GameVars::ToFloat("MaxSplashScale", &m_maxScale);
    // Set before the loop, which takes the meshes out of snapshots along with the slots in a
    // network game.
    m_snapshotEnabled = !MatchSpec::IsNetworkGame();
    for (uint32_t i = 0; i < kSlotCount; ++i)
    {
        if (!m_meshes[i])
        {
            HuxPtr<TaskObject> task = CreateTaskOfKind(CLSID_BaseMesh, BaseMesh::GetStaticClass(), "WaterMan", "mesh");
            m_meshes[i] = HuxPtr<BaseMesh>(static_cast<BaseMesh*>(task.Get()));
            if (m_meshes[i])
                AddChild(m_meshes[i].Get());
        }
        if (m_meshes[i])
        {
            m_meshes[i]->SetVisible(false);
            if (!m_snapshotEnabled)
                m_meshes[i]->DisableSnapshot();
        }
        m_slots[i] = SplashSlot{0, {0, 0, 0}, int32_t(i), -1, -1, -1};
    }
}

BaseMesh* WaterMan::GetMesh(uint32_t i) const
{
    return i < kSlotCount ? m_meshes[i].Get() : nullptr;
}

uint32_t WaterMan::GetQueuedCount()
{
    XTCriticalSectionHold hold(m_lock);
    return uint32_t(m_requests.size());
}

float WaterMan::GetSplashScale(int32_t kind, float size) const
{
    if (kind == kKind_Skim)
    {
        float skim = kDefaultSkimScale;
        GameVars::ToFloat("WaterSkimScale", &skim);
        size *= skim;
    }
    // Without a full-splash size every object gets the full splash.
    const float share = m_maxObjectSize > 0.0f ? size / m_maxObjectSize : 1.0f;
    // With a full-splash size of 40 and a largest scale of 2, size 20 gives 0.5 * 2 = 1, size 80
    // is capped at 2, and size 2 is raised from a share of 0.05 to 0.1, giving 0.2. A skim shrinks
    // the size beforehand, so the same limits hold for it.
    return m_maxScale * std::max(std::min(share, 1.0f), kLeastScale);
}

void WaterMan::QueueSplash(float x, float y, float z, float vx, float vy, int32_t kind, float size)
{
    const SplashRequest request = {kind, {x, y, z}, {vx, vy}, GetSplashScale(kind, size)};
    XTCriticalSectionHold hold(m_lock);
    m_requests.push_back(request);
}

void WaterMan::QueueSplash2D(float x, float y, float vx, float vy, int32_t kind, float size)
{
    QueueSplash(x, y, 0.0f, vx, vy, kind, size);
}

void WaterMan::StartSplashesQueuedByJobs()
{
    if (s_pInstance == nullptr)
        return;
    // The marks are dropped here: the next Update sees these slots as not newly started, so one
    // without an animation ends then.
    bool started[kSlotCount] = {};
    s_pInstance->StartQueued(started);
}

float WaterMan::Update(float gameTime)
{
    BaseManager::Update(gameTime);
    bool started[kSlotCount] = {};
    StartQueued(started);
    for (uint32_t i = 0; i < kSlotCount; ++i)
        UpdateSlot(i, started[i]);
    return kLogicStep;
}

void WaterMan::StartQueued(bool (&started)[kSlotCount])
{
    std::vector<SplashRequest> taken;
    {
        XTCriticalSectionHold hold(m_lock);
        taken.swap(m_requests);
    }
    // Threads queue in no fixed order: their bytes give one.
    std::sort(taken.begin(), taken.end(), [](const SplashRequest& a, const SplashRequest& b) {
        // Comparing raw bytes works only because the struct has no padding: 4 + 12 + 8 + 4 = 28.
        // The order means nothing beyond being repeatable, but it decides which requests get the
        // last free slots.
        return std::memcmp(&a, &b, sizeof(SplashRequest)) < 0;
    });
    for (const SplashRequest& request : taken)
        StartSplash(request, started);
}

void WaterMan::StartSplash(const SplashRequest& request, bool (&started)[kSlotCount])
{
    if (IsSimulated() != 0)
        return;
    uint32_t i = 0;
    while (i < kSlotCount && (!m_meshes[i] || m_slots[i].busy != 0))
        ++i;
    if (i == kSlotCount)
        return;
    SplashSlot& slot = m_slots[i];
    BaseMesh* mesh = m_meshes[i].Get();
    slot.busy = 1;
    started[i] = true;
    mesh->SetMeshName("BG_Splash_01");
    mesh->SetRenderPass("FWDP_Transparent:WS_RenderGeometry_GameMID");
    mesh->SetScale(request.scale, request.scale, request.scale);
    // The surface height replaces the request's y, which only the sound uses.
    mesh->SetPosition(request.position[0], BaseTurnStats::GetWaterLevel(false), request.position[2]);
    mesh->SetVisible(true);
    mesh->Resume();
    const int32_t go = mesh->GetAnimationIndex("Go");
    // Kept apart from requestedAnimation, which UpdateSlot clears, so that EndSplash still knows
    // what to stop.
    slot.stopAnimation = go;
    slot.requestedAnimation = go;
    // Also guards the index into kSoundNames; another kind splashes without a sound.
    if (request.kind >= 0 && request.kind < 3)
    {
        const float vx = request.velocity[0];
        const float vy = request.velocity[1];
        // A velocity of (3, 4) gives speed 5 and value 0.25; (12, 16) reaches 1, and anything
        // under speed 2 stays at 0.1.
        const float value = ClampFloat(XMath::Sqrt(vx * vx + vy * vy) / kLoudSpeed, kLeastValue, 1.0f);
        SoundMan::PlaySoundAtWithValue(kSoundNames[request.kind], {request.position[0], request.position[1]}, value);
    }
}

void WaterMan::UpdateSlot(uint32_t i, bool startedNow)
{
    BaseMesh* mesh = m_meshes[i].Get();
    SplashSlot& slot = m_slots[i];
    if (mesh == nullptr)
        return;
    if (slot.requestedAnimation != -1)
    {
        // While simulated, the mesh is left alone but the slot's state moves on just the same.
        if (IsSimulated() == 0 && slot.currentAnimation != slot.requestedAnimation)
        {
            if (slot.currentAnimation != -1)
                mesh->StopAnimation(slot.currentAnimation);
            mesh->SetAnimationByIndex(slot.requestedAnimation, false, false, BaseMesh::kPlayOnce, 0, 1.0f, 0.0f);
            mesh->StartAnimation(slot.requestedAnimation);
        }
        slot.currentAnimation = slot.requestedAnimation;
        slot.requestedAnimation = -1;
        return;
    }
    if (slot.currentAnimation != -1)
    {
        // First reached an update after the start, because the branch above returns. An animation
        // standing at time zero counts as over even if it still reports playing.
        if (mesh->IsAnimationPlaying(slot.currentAnimation) && mesh->GetAnimationTime(slot.currentAnimation) > 0.0f)
            return;
        EndSplash(i);
        return;
    }
    // A splash whose mesh had no animation would otherwise stay busy and shown for good.
    if (slot.busy != 0 && !startedNow)
        EndSplash(i);
}

// Relies on UpdateSlot having checked the mesh for null and found no request pending, so clearing
// busy leaves the slot wholly free for StartSplash.
void WaterMan::EndSplash(uint32_t i)
{
    SplashSlot& slot = m_slots[i];
    BaseMesh* mesh = m_meshes[i].Get();
    slot.currentAnimation = -1;
    if (slot.stopAnimation != -1)
        mesh->StopAnimation(slot.stopAnimation);
    mesh->SetVisible(false);
    slot.busy = 0;
}
