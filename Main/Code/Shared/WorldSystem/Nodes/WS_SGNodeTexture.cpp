#include "WorldSystem/Nodes/WS_SGNodeTexture.h"

#include <cstring>

#include <json/value.h>

#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Nodes/WS_NodeJson.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "WorldSystem/Utility/WS_NodeDraw.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XRender/primitives/XPrimitive.h"

namespace
{
// The record kinds: plain and tinted textured quads, the silhouette over the damaged land, and
// the bake pass's record.
constexpr uint32_t kKind_Plain = 2;
constexpr uint32_t kKind_Tinted = 4;
constexpr uint32_t kKind_Silhouette = 5;
constexpr uint32_t kKind_Bake = 8;
constexpr uint32_t kFlag_MaxAlpha = 0x2;
constexpr uint32_t kFlag_Matrix = 0x4;
constexpr uint32_t kFlag_PointSampled = 0x10000;
constexpr uint32_t kFlag_Filtered = 0x20000;

WS_SGNodeTexture::BakingQuery g_bakingQuery = nullptr;

bool IsBaking()
{
    return g_bakingQuery != nullptr && g_bakingQuery();
}

// Textures drawn at a scale of exactly 1 are half-resolution images shown at twice their size.
float DrawnSize(float size, float scale)
{
    return scale == 1.0f ? size * 2.0f : size;
}
} // namespace

WS_SGNodeTexture::WS_SGNodeTexture()
{
    Reset();
}

WS_SGNodeTexture::~WS_SGNodeTexture()
{
    // The editor keeps its textures only while the node that holds them lives: nothing could
    // give back a hold whose holder is gone, and the texture's GPU side would stay for the run.
    GiveTextureBack();
}

void WS_SGNodeTexture::SetBakingQuery(BakingQuery query)
{
    g_bakingQuery = query;
}

WS_SGNodeTexture* WS_SGNodeTexture::Clone() const
{
    return MakeCopy(*this);
}

void WS_SGNodeTexture::CopyFrom(const WS_SGNodeTexture& source)
{
    if (&source == this)
        return;
    WS_SGNodeBase::CopyFrom(source);
    m_bIndestructible = source.m_bIndestructible;
    m_RenderMode = source.m_RenderMode;
    // The copy names the source's texture: one held from before would go on being drawn and
    // sized by. It fetches its own on first use.
    GiveTextureBack();
}

bool WS_SGNodeTexture::SerialiseIn(const rapidjson::Value& object)
{
    const rapidjson::Value* block = WS_NodeJson::ReadBaseThenMember(*this, object, "WS_SGNodeTexture");
    if (block == nullptr)
        return false;
    m_bIndestructible = WSJson::getBool(*block, "m_bIndestructible", false);
    m_bWorldTextureSilhouette = WSJson::getBool(*block, "m_bWorldTextureSilhouette", false);
    return true;
}

bool WS_SGNodeTexture::SerialiseOut(Json::Value& object) const
{
    Json::Value* block = WS_NodeJson::WriteBaseThenMember(*this, object, "WS_SGNodeTexture");
    if (block == nullptr)
        return false;
    (*block)["m_bIndestructible"] = m_bIndestructible;
    (*block)["m_bWorldTextureSilhouette"] = m_bWorldTextureSilhouette;
    return true;
}

void WS_SGNodeTexture::Reset()
{
    WS_SGNodeBase::Reset();
    m_RenderMode = 0;
    m_bWorldTextureSilhouette = false;
    SetBakeable(true);
    SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    ReleaseTexture();
    m_bIndestructible = false;
}

void WS_SGNodeTexture::ReleaseTexture()
{
    // The editor keeps its textures while its nodes are reset and read again.
    if (!WS_System::GetInstance()->isEditorMode())
        GiveTextureBack();
}

WSRM_Texture* WS_SGNodeTexture::HeldTexture() const
{
    if (m_pTexture == nullptr)
        return nullptr;
    // Only the table's own entry is read: the held pointer may be of a deleted texture.
    const WSRM_Resource* stored = WSRM_System::GetInstance()->GetStoredResource(m_TextureID, m_TextureSerial);
    return stored == m_pTexture ? m_pTexture : nullptr;
}

void WS_SGNodeTexture::GiveTextureBack()
{
    // A texture its table deleted since is gone: there is nothing to give back to.
    if (WSRM_Texture* held = HeldTexture())
        held->Release();
    m_pTexture = nullptr;
}

void WS_SGNodeTexture::EnsureExtraData()
{
    if (WSRM_Texture* held = HeldTexture())
        held->EnsureExtraData();
}

WSRM_Texture* WS_SGNodeTexture::GetTextureResource()
{
    if (WSRM_Texture* held = HeldTexture())
        return held;
    // Nothing held, or one its table deleted (forgotten untouched): the id is looked up afresh.
    m_pTexture = nullptr;
    WSRM_Texture* texture = WSRM_System::GetInstance()->GetTexture(GetResID());
    if (texture == nullptr)
    {
        const char* name = GetName();
        WSRM_Printf("Texture node [%s][%d] referencing MISSING resource ID [%d][%d]", name != nullptr ? name : "",
                    static_cast<int>(GetID()->GetIndex()), static_cast<int>(GetResID().GetFull()),
                    static_cast<int>(GetResID().GetIndex()));
        return nullptr;
    }
    m_pTexture = texture;
    m_TextureID = GetResID();
    m_TextureSerial = texture->GetStoreSerial();
    texture->Acquire();
    if (texture->GetAPIHandle() == nullptr)
        return nullptr;
    SizeToTexture(*texture);
    return texture;
}

void WS_SGNodeTexture::SizeToTexture(const WSRM_Texture& texture)
{
    SetWidth(DrawnSize(static_cast<float>(texture.GetWidth()), texture.GetScale()));
    SetHeight(DrawnSize(static_cast<float>(texture.GetHeight()), texture.GetScale()));
}

float WS_SGNodeTexture::GetContentWidth() const
{
    const WSRM_Texture* held = HeldTexture();
    if (held == nullptr)
        return GetBoundsWidth();
    const float untrimmed = held->GetUntrimmedWidth();
    return DrawnSize(untrimmed > 0.0f ? untrimmed : static_cast<float>(held->GetWidth()), held->GetScale());
}

float WS_SGNodeTexture::GetContentHeight() const
{
    const WSRM_Texture* held = HeldTexture();
    if (held == nullptr)
        return GetBoundsHeight();
    const float untrimmed = held->GetUntrimmedHeight();
    return DrawnSize(untrimmed > 0.0f ? untrimmed : static_cast<float>(held->GetHeight()), held->GetScale());
}

bool WS_SGNodeTexture::AddTexturePrimitive(uint32_t kind, uint32_t layer, const float* colour, uint32_t flags)
{
    WSRM_Texture* texture = GetTextureResource();
    if (texture == nullptr || !WS_NodeDraw::IsLayerActive(layer))
        return false;
    // Checked before a record is taken: a record taken and left unfilled would stay in the layer.
    auto* handle = static_cast<HMetalTexture*>(texture->GetAPIHandle());
    if (handle == nullptr)
        return false;
    XPrimitive* p = WS_NodeDraw::NewPrimitive(layer);
    if (p == nullptr)
        return false;

    std::memcpy(&p->matrix, &GetGlobalMatrix(), sizeof(p->matrix));
    p->texture0 = handle;
    p->textureWidth = static_cast<int32_t>(texture->GetWidth());
    p->textureHeight = static_cast<int32_t>(texture->GetHeight());
    p->type = kind;
    const XRect_T<float>& bounds = GetBounds();
    p->x = bounds.left;
    p->y = bounds.top;
    p->width = bounds.GetWidth();
    p->height = bounds.GetHeight();
    p->key = static_cast<int32_t>(GetRenderPriority());
    p->depth = GetSubZ();
    uint32_t drawFlags = flags | kFlag_Matrix;
    if (texture->WantsPointSampling())
        drawFlags = (drawFlags & ~kFlag_Filtered) | kFlag_PointSampled;
    p->flags = drawFlags;
    // The texture's own size, offset and scale replace the bounds' size.
    texture->GetDrawInfo(*p);
    for (XPrimitiveColour& corner : p->colours)
        corner = {colour[0], colour[1], colour[2], colour[3]};
    const float* uv = texture->GetNormalisedUV();
    p->uLeft = uv[0];
    p->vTop = uv[1];
    p->uRight = uv[2];
    p->vBottom = uv[3];

    if (kind == kKind_Tinted)
        std::memcpy(p->effect, colour, sizeof(p->effect));
    else if (kind == kKind_Silhouette)
    {
        p->texture1 = WS_System::GetInstance()->GetWorldInfo().GetDamagedLandTexture();
        std::memcpy(p->effect, kSilhouetteParameters, sizeof(p->effect));
    }
    // An atlas image at scale 1 is drawn at twice its size from its trimmed offset.
    if (texture->GetScale() == 1.0f && texture->IsSubImage())
    {
        p->x += p->pivotX;
        p->y -= p->pivotY;
        p->width *= 2.0f;
        p->height *= 2.0f;
        p->scale = 1.0f;
    }
    return true;
}

bool WS_SGNodeTexture::Render()
{
    WS_SGNodeBase::Render();
    uint32_t kind = kKind_Plain;
    if (m_bWorldTextureSilhouette)
        kind = kKind_Silhouette;
    else if (IsBaking())
        kind = kKind_Bake;
    return AddTexturePrimitive(kind, GetTierLayer(), &GetColour().x, m_RenderMode | kFlag_MaxAlpha);
}

bool WS_SGNodeTexture::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    if (!isActive() || IsInvisible())
        return false;
    const uint32_t layer = useTier3Layer ? WS_System::GetTierRenderLayer(3) : GetTierLayer();
    AddTexturePrimitive(kKind_Tinted, layer, colour, m_RenderMode);
    if (recurse)
        RenderChildrenWithColour(colour, useTier3Layer);
    return true;
}

void WS_SGNodeTexture::RenderSelection()
{
    WS_SGNodeBase::RenderSelection();
    RenderDebugTintAndSquare();
}
