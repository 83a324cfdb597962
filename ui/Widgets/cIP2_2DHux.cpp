/*
 * Shows a 3D model as a 2D item by keeping a mesh, an animation clock and data bound from outside
 * in step. Bound data is handled in two stages: SetDataBitmap and SetDataTextureFile only store
 * what they are given, and ApplyBoundData later switches the model, picks the animation and puts
 * the texture on. UpdateAnimation chooses between the requested and the default animation, moves
 * the time on by the frame clock and poses the mesh. The animation methods share the time, the
 * last clock value and the current id, so a restart means resetting these together.
 */
#include "ui/Widgets/cIP2_2DHux.h"

#include <json/value.h>
#include <rapidjson/document.h>

#include "XRender/primitives/XPrimitiveSystem.h"
#include "XS/core/XSNew.h"
#include "XS/textures/XTextureMap.h"
#include "Xrm/meshes/XMeshInstance.h"
#include "ui/Base/cIPB_JsonRead.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/Items/IP2_JsonRead.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/IP2_CallbackIDs.h"
#include "ui/Widgets/IP2_LinkCheck.h"

namespace
{
// An animation id holds the type in its high 16 bits and the animation number plus one in the low
// 16. So 460062723 gives 3, which is the mesh's animation 2; 0 gives 0, no animation.
uint32_t IndexOf(uint32_t id)
{
    return id & 0xFFFFu;
}

float FrameClockSeconds()
{
    // With no system the clock reads 0 each time, so the difference between two updates is 0 and
    // an animation stands still.
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    return system != nullptr ? static_cast<float>(system->GetClock().m_TotalTime) : 0.0f;
}

// A text key that is there and not null: empty for a value that is no string.
void ReadTextIfPresent(const rapidjson::Value* object, const char* key, std::string& out)
{
    // An absent or null key leaves the text as it was, while a number or an object empties it.
    const rapidjson::Value* value = cIPB_JsonMember(object, key);
    if (value != nullptr && !value->IsNull())
        out = value->IsString() ? value->GetString() : "";
}
} // namespace

cIP2_2DHux::cIP2_2DHux()
{
    ResetFields();
}

// A virtual call from a destructor stays in this class, so it is this class's ReleasePrimitive
// that runs here, before the base destructor.
cIP2_2DHux::~cIP2_2DHux()
{
    UnloadModel();
    ReleasePrimitive();
}

void cIP2_2DHux::ResetFields()
{
    // Letting go of the parent node comes first, while the mesh is still held.
    Detach();
    m_pMesh.Reset();
    m_bAutoZ = true;
    m_bLooping = false;
    m_bDefaultLooping = false;
    m_bAttached = false;
    m_bBoundDataPending = false;
    m_bAnimationEnabled = true;
    m_nAnimIndex = 0;
    m_fFrameDelta = 0.0f;
    m_fLastClock = kNoClock;
    m_fAnimTime = 0.0f;
    m_DefaultAnimationID = 0;
    m_CurrentAnimationID = 0;
    m_fAnimLength = 0.0f;
    m_CameraPositionX = m_CameraPositionY = m_CameraPositionZ = 0.0f;
    m_RequestedAnimationID = 0;
    m_ParentHUXID = 0;
    m_ParentNodeName.clear();
    m_BoundResID = 0;
    m_FailedResID = 0;
    m_AnimQueue.clear();
    m_nAnimQueueIndex = 0;
    m_BoundNodeName.clear();
    m_CompositeMode = 0;
    m_TextureMapName.clear();
    m_pBoundTexture.Reset();
    m_pTextureMap.Reset();
    m_Animations.clear();
}

void cIP2_2DHux::Reset()
{
    // The model is unloaded before ResetFields drops the mesh pointer. m_LoadedResID is cleared
    // here because ResetFields leaves it alone.
    UnloadModel();
    ResetFields();
    m_LoadedResID = 0;
    ReleasePrimitive();
    cIP2_2DP::Reset();
}

// The caller owns the new item. If Assign refuses, the result is an item with default settings,
// not null.
cIP2_2DP* cIP2_2DHux::Clone() const
{
    auto* copy = new cIP2_2DHux();
    copy->CopyFrom(*this);
    return copy;
}

void cIP2_2DHux::CopyFrom(const cIP2_2DP& other)
{
    // Assign stands last in the test, so an item of another type, or the item itself, changes
    // nothing.
    const auto* from = dynamic_cast<const cIP2_2DHux*>(&other);
    if (from == nullptr || from == this || !Assign(other))
        return;
    m_bAutoZ = from->m_bAutoZ;
    m_DefaultAnimationID = from->m_DefaultAnimationID;
    m_fAnimLength = from->m_fAnimLength;
    m_CameraPositionX = from->m_CameraPositionX;
    m_CameraPositionY = from->m_CameraPositionY;
    m_CameraPositionZ = from->m_CameraPositionZ;
    m_ParentHUXID = from->m_ParentHUXID;
    m_ParentNodeName = from->m_ParentNodeName;
    m_AnimQueue.clear();
    for (const std::string& name : from->m_AnimQueue)
        if (!name.empty())
            m_AnimQueue.push_back(name);
    m_bDefaultLooping = from->m_bDefaultLooping;
    m_CompositeMode = from->m_CompositeMode;
    m_DefaultAnimName = from->m_DefaultAnimName;
    m_TextureMapName = from->m_TextureMapName;
    m_pBoundTexture = from->m_pBoundTexture;
    // The copy starts bare: it loads and animates its own mesh.
    m_pMesh.Reset();
    // The texture itself is shared with the source, but the map around it is not:
    // ApplyBoundTexture makes a new one for the copy's own mesh.
    m_pTextureMap.Reset();
    ReleasePrimitive();
    m_CurrentAnimationID = m_RequestedAnimationID = 0;
    m_bLooping = false;
    m_bAttached = false;
    m_LoadedResID = 0;
    m_nAnimQueueIndex = 0;
    m_BoundNodeName.clear();
    m_bAnimationEnabled = true;
    m_bBoundDataPending = false;
}

void cIP2_2DHux::SetResID(uint32_t id)
{
    // Setting the same id again is no change: the mesh, the request and the mark of a failed load
    // all stay.
    if (id == GetResID())
        return;
    cIP2_2DP::SetResID(id);
    m_FailedResID = 0;
    m_RequestedAnimationID = 0;
    // The default id belongs to the old mesh's numbering. m_DefaultAnimName is kept, so
    // BuildAnimationList can find the id again by name in the next mesh. m_bLooping and
    // m_AnimQueue stay too, which ApplyBoundData relies on, as SetDataBitmap has filled them by
    // then.
    m_DefaultAnimationID = 0;
    if (m_pMesh)
    {
        Detach();
        m_pMesh.Reset();
    }
}

void cIP2_2DHux::SetMesh(XMeshInstance* mesh)
{
    m_pMesh = mesh;
    // Recording the id marks the mesh as belonging to the current resource. A null mesh leaves a
    // list with "None" alone.
    m_LoadedResID = GetResID();
    BuildAnimationList();
}

// With the current id at 0, the next UpdateAnimation sees any real wanted animation as a change
// and starts it from time 0. The request itself is kept.
void cIP2_2DHux::ResetAnimationState()
{
    m_CurrentAnimationID = 0;
    m_fLastClock = kNoClock;
}

// ---- animations ----

void cIP2_2DHux::BuildAnimationList()
{
    m_Animations.clear();
    m_Animations.push_back(Animation{0, "None", 0.0f});
    XMeshInstance* mesh = m_pMesh.Get();
    const uint32_t count = mesh != nullptr ? mesh->GetAnimCount() : 0u;
    for (uint32_t n = 0; n < count; ++n)
    {
        const char* name = mesh->GetAnimName(n);
        m_Animations.push_back(Animation{AnimationID(n), name != nullptr ? name : "", mesh->GetClipDuration(n)});
    }
    // The default's name and id are completed from each other, and a name wins over an id. With
    // animations "Idle" and "Roar", the name "Roar" gives id 460062722. A name the mesh lacks
    // leaves the id as it is; if two animations share the name, the later one is taken.
    if (m_DefaultAnimName.empty() && IP2_IsRealID(m_DefaultAnimationID))
    {
        for (const Animation& entry : m_Animations)
            if (entry.id == m_DefaultAnimationID)
                m_DefaultAnimName = entry.name;
    }
    else if (!m_DefaultAnimName.empty())
        for (const Animation& entry : m_Animations)
            if (entry.name == m_DefaultAnimName)
                m_DefaultAnimationID = entry.id;
}

// Needs a mesh: the pointer is used without a check, so callers test it first.
void cIP2_2DHux::Pose(uint32_t number, float time, float weight)
{
    m_pMesh->SetAnimPose(number, time, weight);
}

void cIP2_2DHux::PlayAnimation(uint32_t id)
{
    // With 3 animations, index 3 is the last one taken and 4 is refused, keeping the earlier
    // request; id 0 has index 0 and always passes. Without a mesh there is no count to compare
    // with, so any id is stored and UpdateAnimation tests it later.
    if (!m_pMesh || m_pMesh->GetAnimCount() >= IndexOf(id))
        m_RequestedAnimationID = id;
    // Each request starts the time again: a step repeating it holds the animation at its start.
    m_fLastClock = kNoClock;
    m_fAnimTime = 0.0f;
}

bool cIP2_2DHux::HasAnimationFinished() const
{
    if (m_bLooping)
        return false;
    // With nothing requested there is nothing to wait for, so the answer is yes, even without a
    // mesh. A request whose mesh is not there yet counts as unfinished.
    if (!IP2_IsRealID(m_RequestedAnimationID))
        return true;
    if (!m_pMesh)
        return false;
    // UpdateAnimation clamps the time to the clip's length, so the comparison holds once the end
    // is reached. PlayAnimation zeroes the time at once, so a new request is not judged by the
    // time of the one before.
    return m_fAnimTime >= m_pMesh->GetClipDuration(IndexOf(m_RequestedAnimationID) - 1);
}

bool cIP2_2DHux::UpdateAnimation()
{
    if (!m_pMesh)
        return false;
    // Done before the enabled test, so an item whose animation is switched off is still attached
    // to its parent's node.
    AttachToNode(m_ParentNodeName);
    if (!m_bAnimationEnabled)
        return true;
    XMeshInstance& mesh = *m_pMesh;
    uint32_t wanted = m_DefaultAnimationID;
    bool looping = m_bDefaultLooping;
    // A request stored before the mesh was there may lie past its animations; the default then
    // plays, with its own looping flag.
    if (IP2_IsRealID(m_RequestedAnimationID) && IndexOf(m_RequestedAnimationID) <= mesh.GetAnimCount())
    {
        wanted = m_RequestedAnimationID;
        looping = m_bLooping;
    }
    if (wanted != m_CurrentAnimationID)
    {
        // The outgoing animation gets weight 0 before the new one gets weight 1, so the two do not
        // blend.
        if (IP2_IsRealID(m_CurrentAnimationID))
            Pose(IndexOf(m_CurrentAnimationID) - 1, 0.0f, 0.0f);
        mesh.StopAnim(-1);
        m_nAnimIndex = 0;
        m_CurrentAnimationID = wanted;
        // The update that changes to no animation still returns true; the ones after it return
        // false.
        if (!IP2_IsRealID(wanted))
            return true;
        m_nAnimIndex = IndexOf(wanted) - 1;
        m_fAnimTime = 0.0f;
        m_fFrameDelta = 0.0f;
        m_fLastClock = kNoClock;
        m_fAnimLength = mesh.GetClipDuration(m_nAnimIndex);
        Pose(m_nAnimIndex, 0.0f, 1.0f);
    }
    else if (!IP2_IsRealID(wanted))
        return false;
    const uint32_t wantedNumber = IndexOf(wanted) - 1;

    const float now = FrameClockSeconds();
    // The first update after a start adds no time. If the clock reads 10.00 and then 10.05, the
    // steps are 0 and 0.05, so time spent before the start is not counted.
    m_fFrameDelta = m_fLastClock == kNoClock ? 0.0f : now - m_fLastClock;
    m_fLastClock = now;
    m_fAnimTime += m_fFrameDelta;

    // What runs past the end is dropped, not carried over: with a length of 2.0, a time of 2.03
    // becomes 2.0, and a loop goes on from 0. An ended animation that does not loop comes through
    // here at each update, since its time stays at the length.
    if (m_fAnimTime >= m_fAnimLength)
    {
        m_fAnimTime = m_fAnimLength;
        m_fFrameDelta = 0.0f;
        SetFlag(kDirty_Redraw);
        bool queueStep = false;
        // The queue moves on even when looping is set, so looping matters only for its last entry.
        // With three names the index goes 0, 1, 2 and stays at 2. A name the mesh lacks clears the
        // request, which brings the default back.
        if (m_AnimQueue.size() >= 2 && m_nAnimQueueIndex + 1 < m_AnimQueue.size())
        {
            ++m_nAnimQueueIndex;
            uint32_t number = 0;
            // Taken at the next update, as any request is.
            if (mesh.FindAnimIndex(m_AnimQueue[m_nAnimQueueIndex].c_str(), &number) >= 0)
            {
                m_nAnimIndex = number;
                m_RequestedAnimationID = AnimationID(number);
            }
            else
                m_RequestedAnimationID = 0;
            queueStep = true;
        }
        if (!looping)
            Pose(m_nAnimIndex, m_fAnimLength, 0.0f);
        if (queueStep || looping)
            m_fAnimTime = 0.0f;
    }
    // When an animation that does not loop has ended and no queue step follows, this gives it
    // weight 1 again at its full length, so the model holds its last pose.
    Pose(wantedNumber, m_fAnimTime, 1.0f);
    // The item keeps the time itself and hands it over through Pose, hence the step of 0.
    mesh.Update(0.0f);
    // While the clock stands still the pose is unchanged and no redraw is asked for.
    if (m_fFrameDelta > 1e-9f)
        SetFlag(kDirty_Redraw);
    return true;
}

// ---- bound data ----

bool cIP2_2DHux::SetDataBitmap(uint32_t id, const float rect[4], const cNDS_CallbackData& record)
{
    (void)rect;
    // Only noted here; the model changes when ApplyBoundData runs. Binding twice before that
    // leaves the later data.
    m_bBoundDataPending = true;
    m_BoundResID = id;
    m_BoundNodeName = record.m_ModelPart.GetBuffer();
    // The byte handed on with a model says whether its animation loops.
    m_bLooping = record.m_ModelFlag != 0;
    // A record without an animation name keeps the queue and its position from before.
    if (record.m_ModelAnimation.GetLength() > 0)
    {
        m_AnimQueue.assign(1, record.m_ModelAnimation.GetBuffer());
        m_nAnimQueueIndex = 0;
    }
    return true;
}

bool cIP2_2DHux::SetDataTextureFile(const char* name, IXUnknown* texture)
{
    const std::string wanted = name != nullptr ? name : "";
    // Both name and texture must match to count as unchanged; the same name with another texture
    // object is taken as new.
    if (wanted == m_TextureMapName && texture == m_pBoundTexture.Get())
        return false;
    m_TextureMapName = wanted;
    m_pBoundTexture = texture;
    m_pTextureMap.Reset();
    return true;
}

void cIP2_2DHux::ApplyBoundData()
{
    if (!m_bBoundDataPending)
        return;
    m_bAttached = false;
    m_bBoundDataPending = false;
    // Data bound anew tries its model again, even one that could not be had before.
    m_FailedResID = 0;
    SetResID(m_BoundResID);
    if (IP2_IsRealID(m_BoundResID))
        LoadModel();
    else
    {
        ReleasePrimitive();
        UnloadModel();
    }
    if (m_pMesh && !m_AnimQueue.empty())
    {
        const uint32_t before = m_RequestedAnimationID;
        uint32_t number = 0;
        // If the queue has become shorter than the stored position, its first entry is used.
        const size_t entry = m_nAnimQueueIndex < m_AnimQueue.size() ? m_nAnimQueueIndex : 0;
        m_RequestedAnimationID =
            m_pMesh->FindAnimIndex(m_AnimQueue[entry].c_str(), &number) >= 0 ? AnimationID(number) : 0u;
        // Binding the same looping animation again lets it run on without a jump; one that plays
        // once, or a different one, starts from 0.
        if (!m_bLooping || m_RequestedAnimationID != before)
        {
            m_fAnimTime = 0.0f;
            m_fFrameDelta = 0.0f;
            m_fLastClock = kNoClock;
        }
    }
    else
        m_RequestedAnimationID = 0;
    // Comes after the load because the texture is set on the mesh; without a mesh it does nothing.
    ApplyBoundTexture();
    if (m_BoundNodeName != m_ParentNodeName)
        AttachToNode(m_BoundNodeName);
    SetFlag(kDirty_Redraw);
}

void cIP2_2DHux::ApplyBoundTexture()
{
    if (!m_pBoundTexture || m_TextureMapName.empty() || !m_pMesh)
        return;
    // The map is made once and reused until SetDataTextureFile drops it.
    if (!m_pTextureMap)
        m_pTextureMap = XSMakeByRecord<XTextureMap>();
    if (!m_pTextureMap)
        return;
    HuxPtr<IXSerializable> texture;
    // The texture is held as a plain IXUnknown, while the map takes an IXSerializable, so that
    // interface has to be asked for.
    m_pBoundTexture->QueryInterface(&IID_IXSerializable, texture.ReceiveVoid());
    m_pTextureMap->m_texture = texture;
    m_pMesh->SetTexture(m_TextureMapName.c_str(), static_cast<IXSerializable*>(m_pTextureMap.Get()));
}

// ---- the scene file and the editor check ----

bool cIP2_2DHux::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DP::SerialiseOut(record))
        return false;
    Json::Value& hux = record["hux"];
    hux["m_bDefaultLooping"] = m_bDefaultLooping;
    hux["m_bAutoZ"] = m_bAutoZ;
    // The default animation is saved by name, not by id. The request, the queue and the bound
    // texture are not written.
    if (!m_DefaultAnimName.empty())
        hux["m_DefaultAnimName"] = m_DefaultAnimName;
    hux["m_CameraPositionX"] = static_cast<double>(m_CameraPositionX);
    hux["m_CameraPositionY"] = static_cast<double>(m_CameraPositionY);
    hux["m_CameraPositionZ"] = static_cast<double>(m_CameraPositionZ);
    hux["m_ParentHUXID"] = static_cast<Json::UInt>(m_ParentHUXID);
    hux["m_ParentNodeName"] = m_ParentNodeName;
    hux["m_CompositeMode"] = static_cast<Json::Int>(m_CompositeMode);
    return true;
}

bool cIP2_2DHux::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_2DP::SerialiseIn(record))
        return false;
    const rapidjson::Value* hux = cIPB_JsonMember(&record, "hux");
    m_bDefaultLooping = IP2_JsonTrue(hux, "m_bDefaultLooping");
    m_bAutoZ = IP2_JsonTrue(hux, "m_bAutoZ");
    // An id is still read where the record has one; BuildAnimationList finds its name once a mesh
    // is there, provided no name was read.
    if (const rapidjson::Value* value = cIPB_JsonMember(hux, "m_DefaultAnimationID"); value && !value->IsNull())
        m_DefaultAnimationID = IP2_JsonU32(hux, "m_DefaultAnimationID");
    m_CameraPositionX = cIPB_JsonFloat(hux, "m_CameraPositionX");
    m_CameraPositionY = cIPB_JsonFloat(hux, "m_CameraPositionY");
    m_CameraPositionZ = cIPB_JsonFloat(hux, "m_CameraPositionZ");
    m_ParentHUXID = IP2_JsonU32(hux, "m_ParentHUXID");
    ReadTextIfPresent(hux, "m_ParentNodeName", m_ParentNodeName);
    ReadTextIfPresent(hux, "m_DefaultAnimName", m_DefaultAnimName);
    m_CompositeMode = static_cast<int32_t>(IP2_JsonU32(hux, "m_CompositeMode"));
    return true;
}

bool cIP2_2DHux::AnalyseIDs()
{
    if (GetScene() == nullptr)
        return true;
    // The base result is stored first and the link check stands left of the ||, so both checks run
    // even when the first finds a problem.
    const bool problem = cIP2_2DP::AnalyseIDs();
    return IP2_ReportBadLink(*this, "ParentHUXID", m_ParentHUXID) || problem;
}
