#include "Skurls/Render/BaseMesh.h"

#include <cstring>

#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"
#include "XSAnim/IXAnimClipLibrary.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/meshes/XMeshDescriptor.h"
#include "Xrm/meshes/XMeshInstance.h"

const CLSID CLSID_BaseMesh = {0x7A41C3E0, 0x5B92, 0x4D8E, {0x9C, 0x13, 0x62, 0xE7, 0x0A, 0xB5, 0x84, 0x1F}};

HUX_GAME_CLASS_RECORD(BaseMesh, XEntityClass, BaseEntity)

IXUnknown* BaseMesh::Create()
{
    return static_cast<IXSerializable*>(new BaseMesh);
}

BaseMesh::BaseMesh(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}

BaseMesh::~BaseMesh()
{
    ReleaseReferences();
}

void BaseMesh::ReleaseReferences()
{
    if (m_instance != nullptr)
    {
        if (XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance(); manager != nullptr)
            manager->UnregisterUpdatable(m_instance.Get());
        m_instance.Reset();
    }
    BaseEntity::ReleaseReferences();
}

void BaseMesh::SetMeshName(const char* name)
{
    m_meshName = name != nullptr ? name : "";
    m_rebuild = true;
    m_clips.Reset();
    IXBaseResourceDescriptor* found = m_meshName.IsEmpty() ? nullptr : FindGraphicalResource(m_meshName);
    if (found != nullptr && found->GetResourceType() == kResourceType_Mesh)
        m_clips.Attach(static_cast<XMeshDescriptor*>(found)->GetAnimClipLibrary());
}

void BaseMesh::SetScale(float x, float y, float z)
{
    m_scale[0] = x;
    m_scale[1] = y;
    m_scale[2] = z;
}

void BaseMesh::SetPosition(float x, float y, float z)
{
    m_position[0] = x;
    m_position[1] = y;
    m_position[2] = z;
}

void BaseMesh::SetRotation(float x, float y, float z)
{
    m_rotation[0] = x;
    m_rotation[1] = y;
    m_rotation[2] = z;
}

void BaseMesh::SetPosition2D(float x, float y)
{
    m_position[0] = x;
    m_position[1] = y;
}

int32_t BaseMesh::GetAnimationIndex(const char* name) const
{
    if (m_clips == nullptr || name == nullptr)
        return -1;
    const uint32_t count = m_clips->GetHeader()->ClipCount;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (std::strcmp(m_clips->GetClip(i)->Name, name) == 0)
            return int32_t(i);
    }
    return -1;
}

float BaseMesh::GetAnimationLength(int32_t index) const
{
    if (m_clips == nullptr || index < 0 || uint32_t(index) >= m_clips->GetHeader()->ClipCount)
        return 0.0f;
    return m_clips->GetClip(uint32_t(index))->Duration;
}

BaseMesh::Channel* BaseMesh::FindChannel(int32_t index)
{
    for (Channel& channel : m_channels)
    {
        if (channel.clip == index)
            return &channel;
    }
    return nullptr;
}

const BaseMesh::Channel* BaseMesh::FindChannel(int32_t index) const
{
    return const_cast<BaseMesh*>(this)->FindChannel(index);
}

void BaseMesh::SetAnimationByIndex(int32_t index, uint32_t, bool loop, uint32_t, float speed, float start)
{
    if (index < 0)
        return;
    Channel* channel = FindChannel(index);
    if (channel == nullptr)
        channel = FindChannel(-1);
    if (channel == nullptr)
        channel = &m_channels[kChannels - 1];
    *channel = Channel{index, start, speed, loop, false};
}

void BaseMesh::SetAnimationLooping(int32_t index, bool loop)
{
    if (Channel* channel = index >= 0 ? FindChannel(index) : nullptr; channel != nullptr)
        channel->loop = loop;
}

void BaseMesh::StartAnimation(int32_t index)
{
    if (Channel* channel = index >= 0 ? FindChannel(index) : nullptr; channel != nullptr)
    {
        channel->started = true;
        channel->time = 0.0f;
    }
}

void BaseMesh::StopAnimation(int32_t index)
{
    if (Channel* channel = index >= 0 ? FindChannel(index) : nullptr; channel != nullptr)
        channel->started = false;
}

void BaseMesh::SetAnimationTime(int32_t index, float time)
{
    if (Channel* channel = index >= 0 ? FindChannel(index) : nullptr; channel != nullptr)
        channel->time = time;
}

float BaseMesh::GetAnimationTime(int32_t index) const
{
    const Channel* channel = index >= 0 ? FindChannel(index) : nullptr;
    return channel != nullptr ? channel->time : 0.0f;
}

bool BaseMesh::IsAnimationActive(int32_t index) const
{
    const Channel* channel = index >= 0 ? FindChannel(index) : nullptr;
    return channel != nullptr && channel->started;
}

bool BaseMesh::IsAnimationLooping(int32_t index) const
{
    const Channel* channel = index >= 0 ? FindChannel(index) : nullptr;
    return channel != nullptr && channel->loop;
}

void BaseMesh::ClearAnimationChannels()
{
    for (Channel& channel : m_channels)
        channel = Channel{};
}

void BaseMesh::ResetAnimations()
{
    for (Channel& channel : m_channels)
        channel.time = 0.0f;
}

void BaseMesh::StartPositionBlend(const XVector2f& offset, float seconds)
{
    m_blendOffset = offset;
    m_blendTime = seconds > 0.0f ? seconds : 0.0f;
}

float BaseMesh::Update(float gameTime)
{
    // A clip played once ends on its last frame and leaves its channel stopped.
    for (Channel& channel : m_channels)
    {
        if (!channel.started)
            continue;
        const float length = GetAnimationLength(channel.clip);
        channel.time += channel.speed * kLogicStep;
        if (channel.time < length)
            continue;
        if (channel.loop && length > 0.0f)
        {
            while (channel.time >= length)
                channel.time -= length;
        }
        else
        {
            channel.time = length;
            channel.started = false;
        }
    }
    return BaseEntity::Update(gameTime);
}

void BaseMesh::BuildInstance()
{
    m_rebuild = false;
    if (m_instance != nullptr)
    {
        if (XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance(); manager != nullptr)
            manager->UnregisterUpdatable(m_instance.Get());
        m_instance.Reset();
    }
    if (m_meshName.IsEmpty())
        return;
    HuxPtr<IXResourceInstance> made;
    if (FAILED(QueryGraphicalResource(m_meshName, made.Receive(), m_renderPass, 0)) || made == nullptr ||
        made->GetResourceType() != kResourceType_Mesh)
        return;
    m_instance = static_cast<XMeshInstance*>(made.Get());
}

float BaseMesh::RenderUpdate(float renderTime)
{
    if (IsSimulated() == 0)
    {
        if (m_rebuild)
            BuildInstance();
        if (XMeshInstance* mesh = m_instance.Get(); mesh != nullptr)
        {
            mesh->SetPosition({m_position[0], m_position[1], m_position[2]}, 0);
            mesh->SetRotation({m_rotation[0], m_rotation[1], m_rotation[2]}, 0);
            mesh->SetScale({m_scale[0], m_scale[1], m_scale[2]}, 0);
            mesh->SetVisibility(m_visible);
            for (const Channel& channel : m_channels)
            {
                if (channel.clip >= 0)
                    mesh->SetAnimPose(uint32_t(channel.clip), channel.time, channel.started ? 1.0f : 0.0f);
            }
        }
    }
    return BaseEntity::RenderUpdate(renderTime);
}

bool BaseMesh::GetLocatorTransform(const char*, BaseMeshLocatorTransform&)
{
    return false;
}

void BaseMesh::InvalidateLocatorCache() {}

XGroup* BaseMesh::GetSceneNode() const
{
    return nullptr;
}

HRESULT BaseMesh::AttachToInstance(XGroup*, const char*)
{
    return E_FAIL;
}
