// The collision map's life with the world and the read-back of its dirty region.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Collision/WS_CollisionGpu.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Collision/WS_GpuObjects.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/actions/camera/XCamera.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace
{
// Toward zero, NaN as 0, held within the 16-bit fields' reach.
int32_t Whole(float value)
{
    if (!(value == value))
        return 0;
    return int32_t(std::clamp(value, -32768.0f, 32767.0f));
}
} // namespace

WS_CollisionManager::WS_CollisionManager()
    : m_solid(new uint32_t[kPlaneWords]()), m_second(new uint8_t[kPlaneBytes]()),
      m_readback(new uint8_t[2 * size_t(kPlaneBytes)]()), m_pReadback(new WS_CollisionDeviceReadback)
{
    m_busy = 0;
    m_armed = 0;
    Reset();
}

WS_CollisionManager::~WS_CollisionManager()
{
    Reset();
}

void WS_CollisionManager::OnPause(bool) {}

void WS_CollisionManager::Reset()
{
    m_pTarget.Reset();
    std::memset(m_solid.get(), 0, kPlaneBytes);
    std::memset(m_second.get(), 0, kPlaneBytes);
    std::memset(m_readback.get(), 0, 2 * size_t(kPlaneBytes));
    m_solidPixelCount = 0;
    m_initialised = 0;
    m_dirty = 0;
    m_groupOn = 0;
    m_passSwitch = 1;
    // A read-back armed by the last world's marking waited for that world's draw: kept, the next
    // world's first marked region would be read before its own draw, from a surface not drawn.
    m_armed = 0;
    m_pCamera.Reset();
    m_pGpu.reset();
}

void WS_CollisionManager::Release()
{
    // The land goes with its world whether or not the map ever had its collision view: a map
    // kept through the reset would answer for the next world with the last one's land.
    std::memset(m_solid.get(), 0, kPlaneBytes);
    std::memset(m_second.get(), 0, kPlaneBytes);
    std::memset(m_readback.get(), 0, 2 * size_t(kPlaneBytes));
    m_armed = 0;
    if (m_pGpu && m_pGpu->HasLandState())
    {
        if (SceneLayer* pass = Pass())
            pass->SetCamera(nullptr);
        m_pGpu.reset();
        m_pTarget.Reset();
    }
}

ScenePass* WS_CollisionManager::PassGroup()
{
    SceneScript* script = WS_GpuObjects::CurrentScript();
    return script != nullptr ? script->FindPass(kPassGroupName) : nullptr;
}

SceneLayer* WS_CollisionManager::Pass()
{
    SceneScript* script = WS_GpuObjects::CurrentScript();
    return script != nullptr ? script->FindLayer(kPassName) : nullptr;
}

void WS_CollisionManager::SetUpCamera()
{
    ScenePass* group = PassGroup();
    SceneLayer* pass = Pass();
    if (group == nullptr || pass == nullptr)
        return;
    if (!WS_GpuObjects::FitCamera(&m_pCamera, group->GetViewport()))
        return;
    pass->SetCamera(m_pCamera.Get());
}

void WS_CollisionManager::StartForWorld()
{
    if (m_initialised != 0)
        Reset();
    SetUpCamera();
    if (!m_pTarget)
        if (XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance())
        {
            HuxPtr<IXResourceInstance> made;
            if (SUCCEEDED(resources->QueryResource(kTargetName, made.Receive(), kPassName, 0)) && made)
                m_pTarget = made;
        }
    m_initialised = 1;
    m_dirty = 0;
    SwitchPassGroup(false);
}

void WS_CollisionManager::CreateGeometry(IXResourceInstance* parent)
{
    if (m_pGpu && m_pGpu->HasShape())
        return;
    WS_Baker* baker = WS_System::GetInstance()->GetBaker();
    m_pGpu = std::make_unique<WS_CollisionGpu>();
    if (!m_pGpu->Create(baker != nullptr ? baker->GetLandInfo().GetData() : nullptr, parent))
        m_pGpu.reset();
}

XPsShape* WS_CollisionManager::GetShape() const
{
    return m_pGpu ? m_pGpu->GetShape() : nullptr;
}

bool WS_CollisionManager::HasCollisionData() const
{
    return m_pGpu && m_pGpu->HasLandState() && m_solidPixelCount != 0;
}

void WS_CollisionManager::SwitchPassGroup(bool on)
{
    m_groupOn = on ? 1 : 0;
    ScenePass* group = PassGroup();
    if (group == nullptr)
        return;
    // A pass without the camera is one of a script made since the world started (a game
    // started after another stopped): it is set up as the world's start set up the first.
    if (m_pCamera)
        if (SceneLayer* pass = Pass(); pass != nullptr && pass->GetCamera() != m_pCamera.Get())
            SetUpCamera();
    group->SetEnabled(m_groupOn);
}

bool WS_CollisionManager::IsPassGroupOn() const
{
    return m_groupOn != 0;
}

void WS_CollisionManager::SetDirty(bool dirty)
{
    if (m_initialised == 0)
        return;
    m_dirty = dirty ? 1 : 0;
    SwitchPassGroup(dirty);
}

void WS_CollisionManager::SetDirtyRect(float x, float y, float w, float h)
{
    int32_t column = Whole(x / 8.0f);
    int32_t endRow = Whole(y);
    int32_t width = Whole(w / 8.0f + 1.0f);
    int32_t rows = Whole(h);
    column = std::clamp(column, 0, kRowBytes - 1);
    endRow = std::clamp(endRow, 0, kMapHeight);
    width = std::max(width, 0);
    if (column + width >= kRowBytes)
        width = kRowBytes - column;
    rows = std::clamp(rows, 0, endRow);
    m_dirtyRect = {int16_t(column), int16_t(endRow), int16_t(width), int16_t(rows)};
    if (ScenePass* group = PassGroup())
        group->SetScissor({uint32_t(column), uint32_t(endRow - rows), uint32_t(width), uint32_t(rows)});
}

void WS_CollisionManager::SetReadback(std::unique_ptr<WS_CollisionReadback> readback)
{
    m_pReadback = readback ? std::move(readback) : std::make_unique<WS_CollisionDeviceReadback>();
}

bool WS_CollisionManager::ReadBack()
{
    if (m_dirty == 0 || m_passSwitch == 0)
        return true;
    const uint32_t column = uint32_t(m_dirtyRect.column);
    const uint32_t width = uint32_t(m_dirtyRect.width);
    const uint32_t rows = uint32_t(m_dirtyRect.rows);
    const uint32_t origin = uint32_t(std::max(0, m_dirtyRect.endRow - m_dirtyRect.rows));
    // The scratch starts as the planes' own bytes: a source with no target copies nothing and
    // the map keeps its land.
    auto* solid = reinterpret_cast<uint8_t*>(m_solid.get());
    for (uint32_t k = 0; k < rows; ++k)
    {
        uint8_t* texel = m_readback.get() + size_t(k) * width * 2;
        const size_t at = size_t(origin + k) * kRowBytes + column;
        for (uint32_t m = 0; m < width; ++m)
        {
            texel[2 * m] = solid[at + m];
            texel[2 * m + 1] = m_second[at + m];
        }
    }
    if (!m_pReadback->Read(m_readback.get(), column, origin, width, rows))
        return false;
    for (uint32_t k = 0; k < rows; ++k)
    {
        const uint8_t* texel = m_readback.get() + size_t(k) * width * 2;
        const size_t at = size_t(origin + k) * kRowBytes + column;
        for (uint32_t m = 0; m < width; ++m)
        {
            solid[at + m] = texel[2 * m];
            m_second[at + m] = texel[2 * m + 1];
        }
    }
    m_dirty = 0;
    return true;
}

bool WS_CollisionManager::UpdateReadback()
{
    if (m_dirty == 0 || m_passSwitch == 0 || m_busy != 0)
        return true;
    m_busy = 1;
    if (m_armed != 0 && ReadBack())
        m_armed = 0;
    m_busy = 0;
    m_armed = 1;
    return true;
}

bool WS_CollisionManager::ForceReadback()
{
    if (m_busy != 0)
        return false;
    m_busy = 1;
    bool read = true;
    if (m_armed != 0)
    {
        read = ReadBack();
        if (read)
            m_armed = 0;
    }
    m_busy = 0;
    return read;
}
