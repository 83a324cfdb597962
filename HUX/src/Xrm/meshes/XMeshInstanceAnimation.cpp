// The animation side of XMeshInstance: the curve-clip objects and their binding to the copy of
// the mesh graph, the per-frame update, and the operations game code plays clips with, each in
// the form of the instance's mode (curve clips or paper clips).
#include <cstring>

#include "XBase/Huxmo.h"
#include "XSAnim/IXAnimClipLibrary.h"
#include "XSAnim/IXAnimInstance.h"
#include "XSAnim/IXAnimScheduler.h"
#include "XSAnim/XAnimInstance.h"
#include "XSAnim/XAnimScheduler.h"
#include "XSAnim/paperclip/XPaperClip.h"
#include "XSAnim/paperclip/XPaperClipInstance.h"
#include "XSAnim/paperclip/XPaperClipLibrary.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/meshes/XMeshInstance.h"
#include "Xrm/pools/XGRM_UpdateInstanceTask.h"

namespace
{
// Stands for no match both in the search loop and in the result of FindClip, so that 0 stays a
// usable index.
constexpr uint32_t kNotFound = 0xFFFFFFFFu;
} // namespace

// The mode picks the set of objects that must exist: library and instance for paper clips;
// library, instance and scheduler for curve clips. The scheduling methods test this first and then
// use the pointers without a further check.
bool XMeshInstance::IsAnimationReady()
{
    if (m_usesPaperClips)
        return m_paperClipLibrary != nullptr && m_paperClipInstance != nullptr;
    return m_animClipLibrary != nullptr && m_animInstance != nullptr && m_animScheduler != nullptr;
}

// Makes only the objects that are missing, so calling it again keeps the present ones and just
// sets the library and binds anew. The graph copy must already hang under the root group. A
// scheduler that could not be made is not reported here; IsAnimationReady then answers false.
HRESULT XMeshInstance::SetupAnimation()
{
    if (m_animClipLibrary == nullptr)
        return S_FALSE;
    if (m_animInstance == nullptr)
        Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XAnimInstance, &IID_IXAnimInstance,
                                               m_animInstance.ReceiveVoid());
    bool madeScheduler = false;
    if (m_animScheduler == nullptr)
    {
        Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XAnimScheduler, &IID_IXAnimScheduler,
                                               m_animScheduler.ReceiveVoid());
        madeScheduler = m_animScheduler != nullptr;
    }
    if (m_animInstance == nullptr)
        return E_OUTOFMEMORY;
    // The library is set before the binding, which matches its clips to the nodes of the copy by
    // name.
    m_animInstance->SetClipLibrary(m_animClipLibrary);
    m_animInstance->BindByName(GetGraphCopy());
    // A scheduler from an earlier call was given its instance back then, so only a new one is
    // connected.
    if (madeScheduler)
        m_animScheduler->SetAnimInstance(m_animInstance);
    return S_OK;
}

// ---- the frame ------------------------------------------------------------------------------------

void XMeshInstance::MoveChildren()
{
    for (uint32_t i = 0; i < m_children.size(); ++i)
        UpdateChildTransform(i);
}

// A static function because the job takes a plain function pointer and hands the instance back as
// its base type; Update is the one that defers it, so the cast fits.
void XMeshInstance::MoveChildrenAfterJoin(IXResourceInstance* instance)
{
    static_cast<XMeshInstance*>(instance)->MoveChildren();
}

// Moves the clock on, lets the mode's player evaluate at that time, then has the attached children
// follow. A stopped animation keeps its clock, so when the flag is lifted it goes on from the same
// time without a jump: stopped at 1.5, it resumes at 1.5 however long it was held.
HRESULT XMeshInstance::Update(float seconds)
{
    const bool stopped = m_rootGroup != nullptr && (m_rootGroup->GetFlags() & kAnimationStopped) != 0;
    if (!stopped)
        m_animClock += seconds;
    // Paper clips take the clock directly and finish here; moving children and leaving the update
    // list belong to the curve mode below.
    if (m_usesPaperClips)
    {
        if (m_paperClipInstance != nullptr)
            m_paperClipInstance->Update(m_animClock);
        return S_OK;
    }
    if (m_animScheduler == nullptr)
        return S_OK;
    m_animScheduler->SetTime(m_animClock);
    if (!stopped)
        m_animScheduler->Update();
    // Children follow the nodes they hang at. On a worker they move once the frame's jobs are
    // done, since moving them writes their state and reads matrices other jobs write.
    if (!m_children.empty())
    {
        if (XGRM_UpdateInstanceTask* job = XGRM_UpdateInstanceTask::GetCurrent())
            job->DeferToJoin(&MoveChildrenAfterJoin);
        else
            MoveChildren();
    }
    float remaining = 0.0f;
    // An empty queue means there is nothing more to play, so the instance leaves the update list.
    // Clearing kRegistered is what lets the next ScheduleAnim register it again.
    if (m_animScheduler->GetQueueRemainingTime(&remaining) && remaining == 0.0f)
    {
        XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
        if ((m_meshFlags & kAutoUpdate) != 0 && manager != nullptr)
            manager->UnregisterUpdatable(this);
        m_meshFlags &= static_cast<uint16_t>(~kRegistered);
    }
    return S_OK;
}

// Safe to call repeatedly: with automatic update off, or once registered, it does nothing and
// reports S_OK. The bit is set only after the manager has accepted the instance, so a refusal can
// be tried again.
HRESULT XMeshInstance::RegisterForUpdates()
{
    if ((m_meshFlags & kAutoUpdate) == 0 || (m_meshFlags & kRegistered) != 0)
        return S_OK;
    XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
    if (manager == nullptr || FAILED(manager->RegisterUpdatable(this)))
        return E_FAIL;
    m_meshFlags |= kRegistered;
    return S_OK;
}

// Changes the bit only. An instance already on the update list stays there, and switching it on
// registers nothing until the next clip, pose or weight call.
void XMeshInstance::SetAutoUpdate(bool on)
{
    m_meshFlags = on ? static_cast<uint16_t>(m_meshFlags | kAutoUpdate)
                     : static_cast<uint16_t>(m_meshFlags & ~kAutoUpdate);
}

// ---- clips by name and index ----------------------------------------------------------------------

HRESULT XMeshInstance::FindAnimIndex(const char* name, uint32_t* index)
{
    if (name == nullptr || index == nullptr)
        return E_POINTER;
    // Names are compared exactly, case included, and in curve mode the first match wins: among
    // idle, walk, walk the name walk gives 1.
    uint32_t found = kNotFound;
    if (m_usesPaperClips)
    {
        if (m_paperClipLibrary != nullptr)
            found = m_paperClipLibrary->FindClip(name);
    }
    else
    {
        if (m_animClipLibrary == nullptr)
            return E_FAIL;
        // The search needs the library alone, so a name can be looked up before the instance and
        // scheduler exist.
        const uint32_t count = m_animClipLibrary->GetHeader()->ClipCount;
        for (uint32_t i = 0; i < count && found == kNotFound; ++i)
        {
            if (std::strcmp(m_animClipLibrary->GetClip(i)->Name, name) == 0)
                found = i;
        }
    }
    *index = found != kNotFound ? found : 0;
    return found != kNotFound ? S_OK : E_FAIL;
}

HRESULT XMeshInstance::PlayAnimByName(const char* name, int32_t* id, uint32_t loop, uint32_t manualWeight,
                                      float durationScale, float delay, float blendTime)
{
    uint32_t index = 0;
    if (!IsAnimationReady() || FAILED(FindAnimIndex(name, &index)))
    {
        // The id is written on this path so the caller does not keep an old one that could stop
        // another animation.
        if (id != nullptr)
            *id = -1;
        return E_FAIL;
    }
    return ScheduleAnim(index, id, loop, manualWeight, durationScale, delay, blendTime);
}

HRESULT XMeshInstance::ScheduleAnim(uint32_t index, int32_t* id, uint32_t loop, uint32_t manualWeight,
                                    float durationScale, float delay, float blendTime)
{
    if (!IsAnimationReady())
        return E_FAIL;
    // A longer duration means a slower clip: scale 2 gives speed 0.5, scale 0.5 gives speed 2. The
    // scale must not be zero.
    const float speed = 1.0f / durationScale;
    if (m_usesPaperClips)
    {
        // This mode uses only the index, loop and speed; the id is left unwritten, and manual
        // weight, delay and blend time have no effect.
        if (FAILED(m_paperClipInstance->Play(index, loop)))
            return E_FAIL;
        m_paperClipInstance->SetLocalTime(0.0f);
        m_paperClipInstance->SetSpeed(speed);
    }
    else
    {
        const uint32_t scheduled =
            m_animScheduler->Play(index, loop, 0, manualWeight, delay, speed, blendTime);
        // The id is stored before the result is tested, so after a refusal the caller holds
        // kAnimNoId.
        if (id != nullptr)
            *id = static_cast<int32_t>(scheduled);
        if (scheduled == kAnimNoId)
            return E_FAIL;
    }
    // RegisterForUpdates makes the same test, but here it also limits the extra update to the call
    // that registers the instance.
    if ((m_meshFlags & kAutoUpdate) != 0 && (m_meshFlags & kRegistered) == 0)
    {
        if (FAILED(RegisterForUpdates()))
            return E_FAIL;
        // A step of zero shows the first pose at once, without waiting for the manager's next
        // round and without moving the clock.
        Update(0.0f);
    }
    return S_OK;
}

// Paper clips have no ids, so whatever runs is stopped. Stopping with nothing to stop is S_OK as
// well.
HRESULT XMeshInstance::StopAnim(int32_t id)
{
    if (m_usesPaperClips)
    {
        if (m_paperClipInstance != nullptr)
            m_paperClipInstance->Stop();
    }
    else if (m_animScheduler != nullptr)
    {
        m_animScheduler->Stop(id);
    }
    return S_OK;
}

HRESULT XMeshInstance::SetAnimPose(uint32_t index, float time, float weight)
{
    if (m_usesPaperClips)
    {
        // Play selects the clip, and the next two calls hold it at the given time. A refused index
        // changes nothing further and still returns S_OK. The weight is not used in this mode.
        if (m_paperClipInstance == nullptr || FAILED(m_paperClipInstance->Play(index, 0)))
            return S_OK;
        m_paperClipInstance->SetRunning(0);
        m_paperClipInstance->SetLocalTime(time);
    }
    else
    {
        if (m_animInstance == nullptr)
            return S_OK;
        // Time scale 0: every later evaluation reads the clip at this time.
        m_animInstance->SetClipTiming(index, time, 0.0f);
        m_animInstance->SetClipWeight(index, weight);
    }
    // Setting the values draws nothing by itself, so the instance must be on the update list for
    // the pose to be evaluated.
    RegisterForUpdates();
    return S_OK;
}

HRESULT XMeshInstance::SetClipWeight(uint32_t index, float weight)
{
    // Weights exist for curve clips only; in paper mode the call is accepted and ignored, and
    // GetClipWeight answers 0.
    if (m_usesPaperClips || m_animInstance == nullptr)
        return S_OK;
    m_animInstance->SetClipWeight(index, weight);
    RegisterForUpdates();
    return S_OK;
}

float XMeshInstance::GetClipWeight(uint32_t index)
{
    if (m_usesPaperClips || m_animInstance == nullptr)
        return 0.0f;
    const XAnimClipState* state = m_animInstance->GetClipState(index);
    return state != nullptr ? state->Weight : 0.0f;
}

float XMeshInstance::GetClipDuration(uint32_t index)
{
    if (m_usesPaperClips)
    {
        const XPaperClip* clip = m_paperClipLibrary != nullptr && index < m_paperClipLibrary->GetClipCount()
                                     ? m_paperClipLibrary->GetClip(index)
                                     : nullptr;
        // Paper clips store a frame count, so the duration is worked out: 50 frames of 0.04 each
        // give 2.0. An index out of range gives 0.
        return clip != nullptr ? m_paperClipLibrary->m_frameTimeLength * float(clip->m_numFrames) : 0.0f;
    }
    const XAnimClipRecord* clip = m_animClipLibrary != nullptr ? m_animClipLibrary->GetClip(index) : nullptr;
    return clip != nullptr ? clip->Duration : 0.0f;
}

// The unit depends on the mode: a paper clip answers with its number of frames, 50.0 for a clip of
// 50, a curve clip with its duration. Code that needs a time in both modes should use
// GetClipDuration.
float XMeshInstance::GetClipLength(uint32_t index)
{
    if (m_usesPaperClips)
    {
        const XPaperClip* clip = m_paperClipLibrary != nullptr && index < m_paperClipLibrary->GetClipCount()
                                     ? m_paperClipLibrary->GetClip(index)
                                     : nullptr;
        return clip != nullptr ? float(clip->m_numFrames) : 0.0f;
    }
    return GetClipDuration(index);
}

// The text belongs to the clip in the library, so it must not be freed, or kept beyond the
// library's life.
const char* XMeshInstance::GetAnimName(uint32_t index)
{
    if (m_usesPaperClips)
    {
        const XPaperClip* clip = m_paperClipLibrary != nullptr && index < m_paperClipLibrary->GetClipCount()
                                     ? m_paperClipLibrary->GetClip(index)
                                     : nullptr;
        return clip != nullptr ? static_cast<const char*>(clip->m_name) : nullptr;
    }
    const XAnimClipRecord* clip = m_animClipLibrary != nullptr ? m_animClipLibrary->GetClip(index) : nullptr;
    return clip != nullptr ? static_cast<const char*>(clip->Name) : nullptr;
}

// In either mode the valid indices run from 0 to one below this count; without a library it is 0.
uint32_t XMeshInstance::GetAnimCount()
{
    if (m_usesPaperClips)
        return m_paperClipLibrary != nullptr ? m_paperClipLibrary->GetClipCount() : 0;
    return m_animClipLibrary != nullptr ? m_animClipLibrary->GetHeader()->ClipCount : 0;
}

// Puts each clip at time 0 and holds it there. In curve mode the weight goes to 0 as well, so no
// clip has a share in the pose until it is given weight again.
HRESULT XMeshInstance::ResetAllAnims()
{
    const uint32_t count = GetAnimCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        if (m_usesPaperClips)
        {
            if (m_paperClipInstance == nullptr)
                break;
            m_paperClipInstance->Play(i, 0);
            m_paperClipInstance->SetRunning(0);
            m_paperClipInstance->SetLocalTime(0.0f);
        }
        else
        {
            if (m_animInstance == nullptr)
                break;
            // The second zero is the time scale, which keeps later evaluations at time 0 while the
            // clock runs on.
            m_animInstance->SetClipTiming(i, 0.0f, 0.0f);
            m_animInstance->SetClipWeight(i, 0.0f);
        }
        // Inside the loop, so a mesh without clips is never registered; after the first success
        // the kRegistered bit turns the further calls into nothing.
        RegisterForUpdates();
    }
    return S_OK;
}
