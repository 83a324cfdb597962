// Girders: the girder gadget's previews and the placed girders as pooled records, a placed
// girder's stamp queued for the destruction surface (so that the collision map reads it as
// land), and the girder renderer that draws every record each frame over the landscape.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "WorldSystem/Collision/WS_GpuObjects.h"
#include "WorldSystem/Destruction/WS_DestructionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XCtr/XContainer.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/gamegeometry/XGirderGeomSet.h"
#include "XS/images/XImage.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XTextureMap.h"
#include "XS/uniforms/XUniformFloat.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformWorldViewProjectionMatrix.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/instances/IXResourceInstance.h"

// SubmitGirders copies WS_GirderData straight over XGirderRecord entries by size, so a field added
// to only one of the two must stop the build here.
static_assert(sizeof(WS_GirderData) == sizeof(XGirderRecord));

namespace
{
// Indexed by the girder's type, in CreateGirderGeometry and through the range check in
// IsGirderAcceptable: the order is part of the data and must not change on its own.
constexpr const char* kGirderTextures[WS_GirderData::kTypes] = {"WE_Girder_01", "WE_Girder_02",
                                                                "WE_GirderGirth_01", "WE_GirderGirth_02"};
constexpr const char* kGirderLayerName = "Girder";
constexpr const char* kGirderLayerList = "FWDP_Transparent:WS_RenderGeometry_GameMID_Behind_GUI";
constexpr uint32_t kGirderBlockBytes = 400;
// The engine's transparency mode: the second of the shader's two mode bits.
constexpr uint32_t kTransparencyBlended = 2;

// One address mode serves both axes and one filter serves both enlarging and shrinking; the mip
// filter is set apart.
void Sampling(XTextureMap* map, uint32_t address, uint32_t filter, uint32_t mip)
{
    map->m_addressModeS = map->m_addressModeT = address;
    map->m_magFilter = map->m_minFilter = filter;
    map->m_mipFilter = mip;
}

// The member pointer names the array to extend; it becomes a field offset because Append works on
// any container and not just on shader instances.
void AppendTo(XContainer* owner, HuxArrayRef<HuxContainerArray> XPsShaderInstance::*field, XContainer* item)
{
    WS_GpuObjects::Append(owner, XFieldOffsetOf(field), item);
}

IXSerializable* Ref(XContainer* node)
{
    return node != nullptr ? static_cast<IXSerializable*>(node) : nullptr;
}
} // namespace

// The gate for girder data from a peer (UpdateGirder) or a snapshot (ReadItem). A NaN would pass
// through std::clamp and make the integer conversion in MarkGirderTiles undefined, and an infinite
// x with an infinite extent gives such a NaN. The type must index the texture table. The state
// field is not looked at.
bool WS_DestructionManager::IsGirderAcceptable(const WS_GirderData& data)
{
    const float numbers[] = {data.x,       data.y,       data.z,       data.halfLength, data.halfWidth,
                             data.tint[0], data.tint[1], data.tint[2], data.tint[3],    data.angleDegrees};
    for (float n : numbers)
        if (!std::isfinite(n))
            return false;
    return data.type >= 0 && data.type < WS_GirderData::kTypes;
}

// Takes a pooled record for a girder that is not yet placed: nothing is queued and no tile is
// marked until UpdateGirder. Null means that the pool had no record or that the dirty rectangle
// refused the area.
WS_GirderRecord* WS_DestructionManager::AddGirder(const WS_GirderData& data, float time)
{
    WS_GirderRecord* record = m_girders.Take();
    if (record == nullptr)
        return nullptr;
    // The number is used up before the area is tested, so the failure path below has to give it
    // back: from 7 the record gets id 8, and a refusal returns the counter to 7.
    record->id = ++m_sequence;
    record->time = time;
    std::memcpy(&record->girder, &data, sizeof(WS_GirderData));
    if (!GrowDirtyRect(data.x, data.y, std::max(data.halfLength, data.halfWidth)))
    {
        // Taken until the next clear, but never drawn as a stamp.
        record->time = 0.0f;
        record->id = 0;
        record->drawnWhenSaved = 1;
        --m_sequence;
        return nullptr;
    }
    return record;
}

void WS_DestructionManager::RemoveGirder(WS_GirderRecord* record)
{
    // A placed girder's stamp is in the queue and its land on the surface: recycling its record
    // would leave the item drawing (and a snapshot saving) whatever takes the record next. A
    // record the list no longer holds (given back before, or dropped by a clear) is left alone:
    // returning it again would hand it out twice.
    if (record != nullptr && record->queued == 0 && m_girders.Holds(record))
        m_girders.Return(record);
    --m_sequence;
}

// Places the girder: fills the record at the list's tail with the final data, marks its tiles and
// queues its stamp. No record is passed in, so the one to be placed must be the tail when this is
// called. False before the checks are passed leaves everything as it was.
bool WS_DestructionManager::UpdateGirder(const WS_GirderData& data, float time)
{
    // A peer's 52 bytes name the type's texture and the stamp's extent.
    if (m_initialised == 0 || !HasRimTextures() || m_girders.tail == nullptr || !IsGirderAcceptable(data))
        return false;
    WS_GirderRecord* record = m_girders.tail;
    std::memcpy(&record->girder, &data, sizeof(WS_GirderData));
    // The larger half extent serves as the reach in both directions: 80 by 10 counts as 80 each
    // way, whatever the angle.
    const float r = std::max(data.halfLength, data.halfWidth);
    GrowDirtyRect(data.x, data.y, r);
    MarkGirderTiles(data);
    if (!Enqueue(kWSDamage_Girder, time, record))
        return false;
    // Set only once the queue has the item: after a failed Enqueue the record still counts as
    // unqueued and RemoveGirder can give it back. From here on RemoveGirder leaves it alone.
    record->queued = 1;
    // Must follow the copy above, which brings in whatever state the caller's data held.
    record->girder.state = WS_GirderData::kPlaced;
    return true;
}

// Sets the flag of each tile under the girder's square; flags already set stay set, so marking
// twice does no harm. Callers pass data through IsGirderAcceptable first.
void WS_DestructionManager::MarkGirderTiles(const WS_GirderData& data)
{
    // Every tile the square touches, the tile holding its far edge included.
    const float r = std::max(data.halfLength, data.halfWidth);
    // World coordinates run to either side of zero, so they are clamped to the map and shifted by
    // the origin before the division. If the origin were 1024 and a tile 64, x = 0 with r = 50
    // would give 974 and 1074, hence columns 15 to 16.
    const int32_t c0 = int32_t(std::clamp(data.x - r, -kOriginX, kOriginX)) + int32_t(kOriginX);
    const int32_t c1 = int32_t(std::clamp(data.x + r, -kOriginX, kOriginX)) + int32_t(kOriginX);
    const int32_t r0 = int32_t(std::clamp(data.y - r, -kOriginY, kOriginY)) + int32_t(kOriginY);
    const int32_t r1 = int32_t(std::clamp(data.y + r, -kOriginY, kOriginY)) + int32_t(kOriginY);
    const int32_t tile = int32_t(kTileSize);
    // A far edge clamped to the map's border can divide to one past the last tile; the second test
    // in each loop keeps the index inside m_tiles.
    for (int32_t row = r0 / tile; row <= r1 / tile && row < int32_t(kTileRows); ++row)
        for (int32_t column = c0 / tile; column <= c1 / tile && column < int32_t(kTileColumns); ++column)
            m_tiles[size_t(column) + kTileColumns * size_t(row)] = 1;
}

// Hands the current records, previews and placed girders alike, to the geometry set. Everything is
// copied anew on each call, so a moved preview or a returned record needs no notice of its own.
void WS_DestructionManager::SubmitGirders()
{
    XGirderGeomSet* set = m_pGirderSet.Get();
    if (set == nullptr)
        return;
    const float water = WS_System::GetInstance()->GetNormalisedWaterLevel();
    set->m_waterHeight = water;
    if (m_pWaterHeight)
        m_pWaterHeight->SetValue(water);
    // The least of the records listed, the set's stated capacity and the entries really allocated.
    // Records past that, counted from the head, are left out of the drawing.
    const uint32_t room = std::min({m_girders.count, set->m_capacity, set->m_girderData.GetCount()});
    uint32_t copied = 0;
    for (const WS_GirderRecord* record = m_girders.head; record != nullptr && copied < room;
         record = record->next)
        std::memcpy(static_cast<void*>(&set->m_girderData.GetData()[copied++]), &record->girder,
                    sizeof(WS_GirderData));
    set->m_girdersCount = int32_t(copied);
}

// Looks the layer up afresh and drops the earlier one first, so a failed query yields null and not
// a stale layer. The pointer returned carries no reference of its own; m_pGirderLayer holds it.
IXResourceInstance* WS_DestructionManager::FindGirderLayer()
{
    m_pGirderLayer.Reset();
    if (XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance())
    {
        HuxPtr<IXResourceInstance> found;
        if (SUCCEEDED(resources->QueryResource(kGirderLayerName, found.Receive(), kGirderLayerList, 0)) &&
            found)
            m_pGirderLayer = found;
    }
    return m_pGirderLayer.Get();
}

// Builds the renderer's objects from nothing and hangs the shape under parent. A failed object or
// buffer releases everything again, while a missing texture only leaves its part out.
void WS_DestructionManager::CreateGirderGeometry(IXResourceInstance* parent)
{
    ReleaseGirderObjects();
    m_pGirderSet = XSMakeByRecord<XGirderGeomSet>();
    m_pGirderShader = XSMakeByRecord<XPsShaderInstance>();
    HuxPtr<XPsShaderPrototype> prototype = XSMakeByRecord<XPsShaderPrototype>();
    m_pGirderShape = XSMakeByRecord<XPsShape>();
    m_pWaterHeight = XSMakeByRecord<XUniformFloat>();
    HuxPtr<XUniformWorldViewProjectionMatrix> matrix = XSMakeByRecord<XUniformWorldViewProjectionMatrix>();
    HuxPtr<XUniformInstance> waterBound = XSMakeByRecord<XUniformInstance>();
    HuxPtr<XUniformInstance> matrixBound = XSMakeByRecord<XUniformInstance>();
    if (!m_pGirderSet || !m_pGirderShader || !prototype || !m_pGirderShape || !m_pWaterHeight || !matrix ||
        !waterBound || !matrixBound)
    {
        ReleaseGirderObjects();
        return;
    }
    XGirderGeomSet* set = m_pGirderSet.Get();
    if (!set->m_girderData.Allocate(kGirders) || !set->m_vertexData.Allocate(kGirderBlockBytes))
    {
        ReleaseGirderObjects();
        return;
    }
    // SubmitGirders reads this as one of its limits; left at zero, no girder would be copied.
    set->m_capacity = kGirders;

    XPsShaderInstance* shader = m_pGirderShader.Get();
    shader->m_libraryName = "WSGirder";
    WS_GpuObjects::Append(prototype.Get(), XFieldOffsetOf(&XPsShaderPrototype::m_programs),
                          WS_GpuObjects::Program("Root.System.WSGirderV.Vert", kPsProgType_Vert).Get());
    WS_GpuObjects::Append(prototype.Get(), XFieldOffsetOf(&XPsShaderPrototype::m_programs),
                          WS_GpuObjects::Program("Root.System.WSGirderF.Frag", kPsProgType_Frag).Get());
    shader->SetPrototype(Ref(prototype.Get()));
    shader->m_version = 0.9f;
    shader->m_name = "Girder";
    shader->SetTransparencyKind(kTransparencyBlended);

    for (uint32_t i = 0; i < WS_GirderData::kTypes; ++i)
    {
        m_pGirderTextures[i].Attach(LookUpTexture(kGirderTextures[i]));
        XTextureMap* map = m_pGirderTextures[i].Get();
        if (map == nullptr)
            continue;
        Sampling(map, kAddressModeClamp, kFilterModeLinear, kFilterModeNone);
        const XImage* image = XSCast<XImage>(map->m_texture.Get());
        // The set keeps a device texture and its size for each type. A type whose texture was not
        // found is skipped above, and a texture that is no XImage gets a size of 0 by 0.
        set->m_kindTextures[i].texture = WS_GpuObjects::DeviceTexture(map);
        set->m_kindTextures[i].width = image != nullptr ? float(image->m_width) : 0.0f;
        set->m_kindTextures[i].height = image != nullptr ? float(image->m_height) : 0.0f;
    }
    // The shader gets a single sTexture reference, made with the last type's map; the textures of
    // the separate types travel in m_kindTextures.
    if (XTextureMap* last = m_pGirderTextures[WS_GirderData::kTypes - 1].Get())
        AppendTo(shader, &XPsShaderInstance::m_textures,
                 WS_GpuObjects::TextureReference("sTexture", last).Get());
    if (XTextureMap* surface = WS_GpuObjects::FindSurface("DRS_FullSurfaceColor"))
        AppendTo(shader, &XPsShaderInstance::m_textures,
                 WS_GpuObjects::TextureReference("sDamage", surface).Get());
    m_pDamagedLand.Attach(LookUpTexture("DamagedLand"));
    if (XTextureMap* land = m_pDamagedLand.Get())
    {
        // This one repeats where the girder textures clamp.
        Sampling(land, kAddressModeRepeat, kFilterModeLinear, kFilterModeNone);
        AppendTo(shader, &XPsShaderInstance::m_textures,
                 WS_GpuObjects::TextureReference("sDamagedLand", land).Get());
    }

    m_pWaterHeight->m_name = "waterHeight";
    // The float stays reachable through m_pWaterHeight, so SubmitGirders can change the bound
    // value without touching the shader.
    waterBound->SetContents(m_pWaterHeight.Get());
    AppendTo(shader, &XPsShaderInstance::m_uniforms, waterBound.Get());
    matrix->m_name = "ModelViewProj";
    matrixBound->SetContents(matrix.Get());
    AppendTo(shader, &XPsShaderInstance::m_uniforms, matrixBound.Get());
    XSMarkChanged(shader);

    m_pGirderShape->m_name = "XGirderShape";
    m_pGirderShape->m_shader = Ref(shader);
    m_pGirderShape->m_geometry = Ref(set);
    // One fixed bound for the whole set, not worked out again as girders come and go.
    m_pGirderShape->m_bounds = {{0.0f, 0.0f, 0.0f}, 8192.0f};
    // The parent is remembered only if the shape was really hung there, since ReleaseGirderObjects
    // uses it to take the shape off again.
    if (WS_GpuObjects::Hang(parent, m_pGirderShape.Get()))
        m_pGirderParent = parent;
}

// Also run at the start of CreateGirderGeometry and on its failures, so any of these pointers may
// be unset here.
void WS_DestructionManager::ReleaseGirderObjects()
{
    // Comes first, while parent and shape are both still held; after the resets there would be
    // nothing left to detach with.
    WS_GpuObjects::Unhang(m_pGirderParent.Get(), m_pGirderShape.Get());
    m_pGirderParent.Reset();
    m_pGirderShape.Reset();
    if (m_pGirderSet)
        m_pGirderSet->FreeRuntimeBuffers();
    m_pGirderSet.Reset();
    m_pGirderShader.Reset();
    m_pWaterHeight.Reset();
    for (HuxPtr<XTextureMap>& map : m_pGirderTextures)
        map.Reset();
    m_pDamagedLand.Reset();
    m_pGirderLayer.Reset();
}
