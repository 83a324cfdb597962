/*
 * Draws an item's texture as one quad, or as a polygon of slice cells whose borders keep the
 * texture's size while the middle stretches. Render takes the device texture from the registry
 * when a proxy name is set, and otherwise from ResolveTexture, which follows the item's resource
 * ID. ResolveTexture also has PrepareSlices rebuild the vertex array when a recorded input has
 * changed, so it must run before FillPrimitive, which only reads that array. The static setters
 * change just the resource ID; the texture itself is picked up at the next draw.
 */
#include "ui/Widgets/cIP2_2DTex.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include <json/value.h>
#include <rapidjson/document.h>

#include "WorldSystem/Ids/XID.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "XRender/resources/XTextureRegistry.h"
#include "ui/Base/cIPB_JsonRead.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Items/IP2_JsonRead.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"

namespace
{
constexpr uint32_t kFlags_PointSampled = 0x10000u;

// The file keys of the control points, in the order they are written, with the side, point and
// half (0 location, 1 value) each one holds.
struct PointKey
{
    const char* key;
    int side;
    int point;
    int half;
};
// Writing and reading both walk this table, so a key cannot land in different places in the two.
// sliceCPLeft1Val, for instance, is {1, 1, 1}: m_ControlPoints[1][1].value. Renaming a key cuts
// off records already written.
const PointKey kPointKeys[16] = {
    {"sliceCPTop0Loc", 0, 0, 0},    {"sliceCPTop1Loc", 0, 1, 0},    {"sliceCPTop0Val", 0, 0, 1},
    {"sliceCPTop1Val", 0, 1, 1},    {"sliceCPLeft0Loc", 1, 0, 0},   {"sliceCPLeft1Loc", 1, 1, 0},
    {"sliceCPLeft0Val", 1, 0, 1},   {"sliceCPLeft1Val", 1, 1, 1},   {"sliceCPBottom0Loc", 2, 0, 0},
    {"sliceCPBottom1Loc", 2, 1, 0}, {"sliceCPBottom0Val", 2, 0, 1}, {"sliceCPBottom1Val", 2, 1, 1},
    {"sliceCPRight0Loc", 3, 0, 0},  {"sliceCPRight1Loc", 3, 1, 0},  {"sliceCPRight0Val", 3, 0, 1},
    {"sliceCPRight1Val", 3, 1, 1},
};

float& Half(cIP2_2DTex::ControlPoint& point, int half)
{
    return half == 0 ? point.location : point.value;
}

// The texture resource of an id; null for none, and for a resource of another kind.
cRM_Texture* TextureOf(uint32_t id)
{
    // The high 16 bits are the resource type: 0x00070003 is type 7. This test is what makes the
    // static_cast below valid.
    if ((id >> 16) != cRM_System::kType_Texture)
        return nullptr;
    cRM_System* system = cRM_System::PeekInstance();
    return system != nullptr ? static_cast<cRM_Texture*>(system->GetResource(id)) : nullptr;
}

// Prepared with a device texture, or null.
cRM_Texture* Prepared(cRM_Texture* texture)
{
    if (texture == nullptr || texture->GetAsset() == nullptr || texture->GetPageTexture() == nullptr)
        return nullptr;
    return texture;
}

// Accepts both kinds of slash: "ui/icons/a.png" gives "a.png", and a path ending in a slash gives
// an empty name. The path must not be null.
const char* FileNameOf(const char* path)
{
    const char* name = path;
    for (const char* c = path; *c != '\0'; ++c)
        if (*c == '/' || *c == '\\')
            name = c + 1;
    return name;
}

// A NaN equals another with the same bits, unlike with ==. 0.0 and -0.0 differ, which costs
// PrepareSlices no more than one extra build.
bool SameBits(float a, float b)
{
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

XPrimitiveVertex Vertex(float x, float y, float u, float v)
{
    // The colour is the record's: the renderer reads position and texture coordinate only.
    return XPrimitiveVertex{x, y, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, u, v};
}
} // namespace

cIP2_2DTex::cIP2_2DTex()
{
    ResetFields();
}

cIP2_2DTex::~cIP2_2DTex() = default;

void cIP2_2DTex::ResetFields()
{
    m_bDataDirty = false;
    m_UVRect[0] = m_UVRect[1] = 0.0f;
    m_UVRect[2] = m_UVRect[3] = 1.0f;
    m_ProxyTextureName.Clear();
    m_bShouldSlice = false;
    m_sliceProportion = 0.33f;
    m_bUseControlPoints = false;
    m_bControlPointsAffectCorners = false;
    // Value 0 keeps the edges straight, and locations 0 and 1 put the two points at the ends of
    // the middle span. On the top edge of BuildGrid these are x1 and x4.
    for (auto& side : m_ControlPoints)
    {
        side[0] = ControlPoint{0.0f, 0.0f};
        side[1] = ControlPoint{1.0f, 0.0f};
    }
    m_pSliceVertices.reset();
    m_nSliceVertexCount = 0;
    m_builtTexture = nullptr;
}

void cIP2_2DTex::Reset()
{
    ResetFields();
    cIP2_2DP::Reset();
}

// The built vertices are not copied. The copy starts without any, so PrepareSlices builds its own
// array at its first sliced draw and the two never share one.
cIP2_2DP* cIP2_2DTex::Clone() const
{
    auto* copy = new cIP2_2DTex();
    if (!copy->Assign(*this))
    {
        delete copy;
        return nullptr;
    }
    copy->m_bDataDirty = m_bDataDirty;
    copy->m_pTexture = m_pTexture;
    std::memcpy(copy->m_UVRect, m_UVRect, sizeof(m_UVRect));
    copy->m_ProxyTextureName = m_ProxyTextureName;
    copy->m_bShouldSlice = m_bShouldSlice;
    copy->m_sliceProportion = m_sliceProportion;
    copy->m_bUseControlPoints = m_bUseControlPoints;
    copy->m_bControlPointsAffectCorners = m_bControlPointsAffectCorners;
    std::memcpy(copy->m_ControlPoints, m_ControlPoints, sizeof(m_ControlPoints));
    return copy;
}

void cIP2_2DTex::SetUVRectFrom(const cRM_Texture* texture)
{
    static constexpr float kWhole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    const float* rect = texture != nullptr && texture->IsPacked() ? texture->GetTextureRect() : kWhole;
    std::memcpy(m_UVRect, rect, sizeof(m_UVRect));
}

// The texture lasts only if the item's resource ID names it too: at the next draw ResolveTexture
// compares the two and goes by the ID. Setting the same texture again leaves m_UVRect untouched.
void cIP2_2DTex::SetTextureAsset(cRM_Texture* texture)
{
    if (texture == m_pTexture)
        return;
    SetFlag(kDirty_Redraw);
    ClearUserValueNotify();
    m_pTexture = texture;
    SetUVRectFrom(texture);
}

void cIP2_2DTex::SetTextureByName(cIP2_2DP* item, const char* path)
{
    cRM_System* system = cRM_System::PeekInstance();
    cRM_Resource* found =
        system != nullptr && path != nullptr ? system->GetResourceByName(path, cRM_System::kType_Texture) : nullptr;
    // The item keeps its present ID when the name finds nothing, so its old picture stays.
    if (found == nullptr)
    {
        cIPB_LogError("ERROR ----> Missing Texture %s\n", FileNameOf(path != nullptr ? path : ""));
        return;
    }
    if (item != nullptr)
        item->SetResID(found->GetID()->GetFull());
}

void cIP2_2DTex::SetTextureByID(cIP2_2DP* item, uint32_t id)
{
    XID xid;
    xid.SetFull(id);
    // An ID without a type or an index means no texture and is passed over without a log entry.
    if (xid.GetType() == 0 || xid.GetIndex() == 0)
        return;
    cRM_System* system = cRM_System::PeekInstance();
    cRM_Resource* found = system != nullptr ? system->GetResource(id) : nullptr;
    if (found == nullptr)
    {
        cIPB_LogError("ERROR ----> Missing Texture %s\n", xid.GetTypeDescription());
        return;
    }
    if (item != nullptr)
        item->SetResID(found->GetID()->GetFull());
}

bool cIP2_2DTex::SetDataBitmap(uint32_t id, const float rect[4], const cNDS_CallbackData& record)
{
    (void)record;
    SetFlag(kDirty_Redraw);
    XID xid;
    xid.SetFull(id);
    // With no real ID only the texture coordinates change, and the texture and resource ID stay.
    if (xid.GetType() == 0 || xid.GetIndex() == 0)
    {
        if (rect != nullptr)
            std::memcpy(m_UVRect, rect, sizeof(m_UVRect));
        return true;
    }
    cRM_Texture* texture = TextureOf(id);
    SetResID(id);
    if (rect != nullptr)
        std::memcpy(m_UVRect, rect, sizeof(m_UVRect));
    if (texture != m_pTexture)
    {
        SetFlag(kDirty_Redraw);
        ClearUserValueNotify();
        m_pTexture = texture;
        SetUVRectFrom(texture);
    }
    if (m_pTexture == nullptr || !m_pTexture->IsPacked())
        SetUVRectFrom(nullptr);
    return true;
}

cRM_Texture* cIP2_2DTex::ResolveTexture()
{
    cRM_Texture* resource = TextureOf(GetResID());
    // The asset is there but its page texture is not yet, so the rectangle is read again at each
    // such draw.
    if (resource != nullptr && resource->GetPageTexture() == nullptr && resource->GetAsset() != nullptr)
        SetUVRectFrom(resource);
    if (m_pTexture == nullptr || m_pTexture != resource)
    {
        cRM_Texture* prepared = Prepared(TextureOf(GetResID()));
        // The new resource is not ready: nothing is drawn for now, and the old texture stays in
        // m_pTexture but is not shown in its place.
        if (prepared == nullptr)
            return nullptr;
        if (prepared != m_pTexture)
        {
            SetFlag(kDirty_Redraw);
            ClearUserValueNotify();
            m_pTexture = prepared;
            SetUVRectFrom(prepared);
        }
    }
    // A texture that already matched the ID skipped the block above, so this is its only check
    // that the asset and page texture are still present.
    cRM_Texture* texture = Prepared(m_pTexture);
    if (texture != nullptr && m_bShouldSlice)
        PrepareSlices(*texture);
    return texture;
}

void cIP2_2DTex::PrepareSlices(const cRM_Texture& texture)
{
    const cIP2_Rect& rect = GetRect();
    // Vertices built for another size, texture or proportion would draw the old panel, or the
    // old corners mapped into another sprite of the page.
    const float* sub = texture.GetTextureRect();
    // The packed state is stored as a fifth number because the rectangle alone would not reveal a
    // change in it, and the remapping below depends on it.
    const float built[5] = {sub[0], sub[1], sub[2], sub[3], texture.IsPacked() ? 1.0f : 0.0f};
    // Compared bit for bit: a proportion or size that is no number never equals itself, and
    // would have the vertices built again on every draw.
    if (m_pSliceVertices && m_builtTexture == &texture && SameBits(m_builtWidth, rect.w) &&
        SameBits(m_builtHeight, rect.h) && SameBits(m_builtProportion, m_sliceProportion) &&
        std::memcmp(built, m_builtTextureRect, sizeof(built)) == 0 &&
        m_builtTextureSize[0] == texture.GetWidth() && m_builtTextureSize[1] == texture.GetHeight())
        return;
    const float tw = static_cast<float>(texture.GetWidth());
    const float th = static_cast<float>(texture.GetHeight());
    if (m_bUseControlPoints)
        BuildGrid(tw, th);
    else
        BuildNineSlice(tw, th);
    if (texture.IsPacked())
    {
        // The builders work in 0 to 1 across the sprite; this maps the result into its part of the
        // page. With a sprite from u 0.25 to 0.5, a u of 0.4 becomes 0.25 + 0.25 * 0.4 = 0.35.
        for (uint32_t i = 0; i < m_nSliceVertexCount; ++i)
        {
            XPrimitiveVertex& v = m_pSliceVertices[i];
            v.u = sub[0] + (sub[2] - sub[0]) * v.u;
            v.v = sub[1] + (sub[3] - sub[1]) * v.v;
        }
    }
    m_builtTexture = &texture;
    m_builtWidth = rect.w;
    m_builtHeight = rect.h;
    m_builtProportion = m_sliceProportion;
    std::memcpy(m_builtTextureRect, built, sizeof(built));
    m_builtTextureSize[0] = texture.GetWidth();
    m_builtTextureSize[1] = texture.GetHeight();
}

// Corners keep their texture size and the rest stretches. For w = 200, tw = 60 and p = 0.25 the
// columns lie at -100, -85, 85 and 100 with u 0, 0.25, 0.75 and 1, so the middle 30 texels cover
// 170 units. The inner lines stay in order while w is at least 2 * tw * p, and likewise for the
// height.
void cIP2_2DTex::BuildNineSlice(float tw, float th)
{
    const float w = GetRect().w;
    const float h = GetRect().h;
    const float p = m_sliceProportion;
    const float xs[4] = {-w / 2.0f, -w / 2.0f + tw * p, w / 2.0f - tw * p, w / 2.0f};
    const float us[4] = {0.0f, p, 1.0f - p, 1.0f};
    const float ys[4] = {-h / 2.0f, -h / 2.0f + th * p, h / 2.0f - th * p, h / 2.0f};
    // Runs from 1 to 0 because the rows start at the bottom of the item while v starts at the top
    // of the texture.
    const float vs[4] = {1.0f, 1.0f - p, p, 0.0f};
    m_pSliceVertices.reset(new XPrimitiveVertex[kNineSliceVertices]);
    m_nSliceVertexCount = kNineSliceVertices;
    XPrimitiveVertex* out = m_pSliceVertices.get();
    // Each cell goes bottom left, top left, top right, bottom right. The loops write 3 * 3 * 4 =
    // 36 vertices, which kNineSliceVertices has to cover.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
        {
            *out++ = Vertex(xs[col], ys[row], us[col], vs[row]);
            *out++ = Vertex(xs[col], ys[row + 1], us[col], vs[row + 1]);
            *out++ = Vertex(xs[col + 1], ys[row + 1], us[col + 1], vs[row + 1]);
            *out++ = Vertex(xs[col + 1], ys[row], us[col + 1], vs[row]);
        }
}

// Adds two lines to each middle span of the nine-slice layout, so that control points can bend the
// edges. With w = 200, tw = 60 and p = 0.25, x1 is -85, m is 170 and the added columns lie at
// -42.5 and 42.5.
void cIP2_2DTex::BuildGrid(float tw, float th)
{
    const float w = GetRect().w;
    const float h = GetRect().h;
    const float p = m_sliceProportion;
    const float x1 = -w / 2.0f + tw * p;
    const float x4 = w / 2.0f - tw * p;
    const float m = x4 - x1;
    const float y1 = -h / 2.0f + th * p;
    const float y4 = h / 2.0f - th * p;
    const float n = y4 - y1;
    const float xs[6] = {-w / 2.0f, x1, x1 + m / 4.0f, x4 - m / 4.0f, x4, w / 2.0f};
    const float us[6] = {0.0f, p, 1.25f * p, 1.0f - 1.25f * p, 1.0f - p, 1.0f};
    const float ys[6] = {-h / 2.0f, y1, y1 + n / 4.0f, y4 - n / 4.0f, y4, h / 2.0f};
    const float vs[6] = {1.0f, 1.0f - p, 1.0f - 1.25f * p, 1.25f * p, p, 0.0f};

    // The grid's points (column, row from the bottom), moved before the cells take copies.
    XPrimitiveVertex grid[6][6];
    for (int col = 0; col < 6; ++col)
        for (int row = 0; row < 6; ++row)
            grid[col][row] = Vertex(xs[col], ys[row], us[col], vs[row]);
    // The texture coordinate of a moved edge point, from its share of the middle span. The
    // share is taken from the location itself, not measured back from the position: an item
    // whose borders meet has no middle span to divide by.
    auto uAt = [&](float share) { return p + (1.0f - 2.0f * p) * share; };
    // Falls as the share rises, since share 0 is the lower end: with p = 0.25 it goes from 0.75 to
    // 0.25.
    auto vAt = [&](float share) { return (1.0f - p) + (2.0f * p - 1.0f) * share; };

    // Per control point: the point it moves, the corner-side point and the outer corner.
    struct Move
    {
        Side side;
        int point;
        int col, row;
        int cornerCol, cornerRow;
        int outerCol, outerRow;
        float outerTexture;
    };
    // Clockwise from the top left: each side's point 0 comes before its point 1 in that direction.
    // No grid point is moved by two entries and no outer corner is moved at all, so the order of
    // the entries does not matter.
    static const Move kMoves[8] = {
        {kSide_Top, 0, 2, 5, 1, 5, 0, 5, 0.0f},    {kSide_Top, 1, 3, 5, 4, 5, 5, 5, 1.0f},
        {kSide_Right, 0, 5, 3, 5, 4, 5, 5, 0.0f},  {kSide_Right, 1, 5, 2, 5, 1, 5, 0, 1.0f},
        {kSide_Bottom, 0, 3, 0, 4, 0, 5, 0, 1.0f}, {kSide_Bottom, 1, 2, 0, 1, 0, 0, 0, 0.0f},
        {kSide_Left, 0, 0, 2, 0, 1, 0, 0, 1.0f},   {kSide_Left, 1, 0, 3, 0, 4, 0, 5, 0.0f},
    };
    for (const Move& move : kMoves)
    {
        const ControlPoint& cp = m_ControlPoints[move.side][move.point];
        XPrimitiveVertex& g = grid[move.col][move.row];
        const bool horizontal = move.side == kSide_Top || move.side == kSide_Bottom;
        // Locations run clockwise, but shares count from the left or from the bottom. On the right
        // side, location 0.25 is a quarter of the way down, which is share 0.75.
        const float share = move.side == kSide_Top || move.side == kSide_Left ? cp.location : 1.0f - cp.location;
        switch (move.side)
        {
        case kSide_Top:
            g.x = x1 + m * share;
            // The value is a signed shift along the item's axis, not a distance outwards: a
            // positive one raises both the top and the bottom edge, and moves both the left and
            // the right edge to the right.
            g.y = ys[5] + cp.value;
            break;
        case kSide_Bottom:
            g.x = x1 + m * share;
            g.y = ys[0] + cp.value;
            break;
        case kSide_Right:
            g.x = xs[5] + cp.value;
            g.y = y1 + n * share;
            break;
        case kSide_Left:
            g.x = xs[0] + cp.value;
            g.y = y1 + n * share;
            break;
        }
        if (horizontal)
            g.u = uAt(share);
        else
            g.v = vAt(share);
        if (!m_bControlPointsAffectCorners || cp.value == 0.0f)
            continue;
        XPrimitiveVertex& corner = grid[move.cornerCol][move.cornerRow];
        // The neighbour goes halfway between the moved point and the outer corner, which rounds
        // the bend. With the corner at (-100, 50) and the point at (-42.5, 60) it lands on
        // (-71.25, 55).
        corner.x = (g.x + xs[move.outerCol]) / 2.0f;
        corner.y = (g.y + ys[move.outerRow]) / 2.0f;
        if (horizontal)
            corner.u = (g.u + move.outerTexture) / 2.0f;
        else
            corner.v = (g.v + move.outerTexture) / 2.0f;
    }

    m_pSliceVertices.reset(new XPrimitiveVertex[kGridVertices]);
    m_nSliceVertexCount = kGridVertices;
    XPrimitiveVertex* out = m_pSliceVertices.get();
    // Neighbouring cells take copies of the same grid point, so the moves must be finished by now
    // or the cells would come apart. 5 * 5 * 4 = 100 vertices are written into kGridVertices.
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col)
        {
            *out++ = grid[col][row];
            *out++ = grid[col][row + 1];
            *out++ = grid[col + 1][row + 1];
            *out++ = grid[col + 1][row];
        }
}

void cIP2_2DTex::FillPrimitive(XPrimitive* p, HMetalTexture* device, const cRM_Texture* texture) const
{
    const bool sliced = m_bShouldSlice && m_pSliceVertices;
    const cIP2_Rect size = IsIgnoringAspectRatio() ? GetAspectRect() : GetRect();
    p->type = sliced ? kPrimitive_Polygon : kPrimitive_Quad;
    if (sliced)
    {
        p->vertices = m_pSliceVertices.get();
        p->vertexCount = m_nSliceVertexCount;
    }
    p->uLeft = m_UVRect[0];
    p->vTop = m_UVRect[1];
    p->uRight = m_UVRect[2];
    p->vBottom = m_UVRect[3];
    p->texture0 = device;
    p->matrix = GetWorldMatrix();
    p->width = size.w;
    p->height = size.h;
    // The item's origin is its centre and y grows upwards, so the top left of a 200 by 100 item is
    // (-100, 50).
    p->x = -size.w / 2.0f;
    p->y = size.h / 2.0f;
    if (texture != nullptr)
    {
        if (texture->GetWidth() > 0 && texture->GetHeight() > 0)
        {
            p->textureWidth = static_cast<int32_t>(texture->GetWidth());
            p->textureHeight = static_cast<int32_t>(texture->GetHeight());
        }
        // The size goes in as the item's and comes back as the sprite's. The vertical offset is
        // subtracted because it counts downwards: (10, 6) moves (-100, 50) to (-90, 44).
        cRM_SpriteQuad sprite;
        sprite.width = p->width;
        sprite.height = p->height;
        texture->MapToSubTexture(&sprite);
        p->width = sprite.width;
        p->height = sprite.height;
        p->x += sprite.spriteOffset[0];
        p->y -= sprite.spriteOffset[1];
    }
    const cIP2_ColourQuad& colours = GetFinalColours();
    for (int corner = 0; corner < 4; ++corner)
        p->colours[corner] = XPrimitiveColour{colours.c[corner][0], colours.c[corner][1], colours.c[corner][2],
                                              colours.c[corner][3]};
    // Assigned, not added, so it must stay ahead of the scissor and sampling flags below.
    p->flags = kPrimitiveFlag_Matrix;
    p->key = GetLayer();
    if (IsToned())
    {
        p->useFx = 1;
        p->fxScalar0 = GetDesaturation();
        p->fxScalar1 = GetTone();
        std::memcpy(p->fxColourA, GetPaperTone(), sizeof(p->fxColourA));
        std::memcpy(p->fxColourB, GetStainTone(), sizeof(p->fxColourB));
    }
    if (HasFlagBits(kFlag_Clipping))
    {
        const cIP2_Rect& clip = GetClipRect();
        p->flags |= kPrimitiveFlag_Scissor;
        p->scissorX = clip.x;
        p->scissorY = clip.y;
        p->scissorWidth = clip.w;
        p->scissorHeight = clip.h;
    }
    if (texture != nullptr && texture->IsPointSampled())
        p->flags |= kFlags_PointSampled;
}

void cIP2_2DTex::Render()
{
    if (!IsShown())
        return;
    HMetalTexture* device = nullptr;
    cRM_Texture* texture = nullptr;
    // The name is looked up at each draw. While the renderer, registry, image or device texture is
    // missing, the method leaves without clearing the redraw mark.
    if (m_ProxyTextureName.IsSet())
    {
        XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
        XTextureRegistry* registry = renderer != nullptr ? renderer->GetTextureRegistry() : nullptr;
        XImage* image = registry != nullptr ? registry->FindTexture(m_ProxyTextureName.GetString()) : nullptr;
        if (image == nullptr || image->m_texture == nullptr)
            return;
        device = static_cast<HMetalTexture*>(image->m_texture);
    }
    else
    {
        texture = ResolveTexture();
        if (texture == nullptr)
        {
            ClearRedraw();
            return;
        }
        device = texture->GetPageTexture();
    }
    if (HasFlagBits(kFlag_Clipping) && (GetClipRect().w == 0.0f || GetClipRect().h == 0.0f))
        return;
    XPrimitiveSystem* primitives = GetPrimitiveSystem();
    XPrimitive* p = primitives != nullptr ? primitives->NewPrimitive(GetDrawLayer(), 0) : nullptr;
    if (p != nullptr)
        FillPrimitive(p, device, texture);
    ClearRedraw();
}

bool cIP2_2DTex::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DP::SerialiseOut(record))
        return false;
    // The texture pointer and m_UVRect are not written, as ResolveTexture derives them from the
    // resource ID.
    Json::Value& tex = record["tex"];
    if (m_ProxyTextureName.IsSet())
        tex["m_ProxyTextureName"] = m_ProxyTextureName.GetString();
    tex["m_bShouldSlice"] = m_bShouldSlice;
    tex["m_sliceProportion"] = static_cast<double>(m_sliceProportion);
    tex["m_bUseControlPoints"] = m_bUseControlPoints;
    tex["m_bControlPointsAffectCorners"] = m_bControlPointsAffectCorners;
    for (const PointKey& key : kPointKeys)
    {
        // A copy, because Half returns a writable reference and this method is const; SerialiseIn
        // uses that reference to store straight into the field.
        ControlPoint point = m_ControlPoints[key.side][key.point];
        tex[key.key] = static_cast<double>(Half(point, key.half));
    }
    return true;
}

bool cIP2_2DTex::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_2DP::SerialiseIn(record))
        return false;
    const rapidjson::Value* tex = cIPB_JsonMember(&record, "tex");
    IP2_JsonTextIfPresent(tex, "m_ProxyTextureName", m_ProxyTextureName);
    m_bShouldSlice = IP2_JsonTrue(tex, "m_bShouldSlice");
    m_sliceProportion = cIPB_JsonFloat(tex, "m_sliceProportion");
    m_bUseControlPoints = IP2_JsonTrue(tex, "m_bUseControlPoints");
    m_bControlPointsAffectCorners = IP2_JsonTrue(tex, "m_bControlPointsAffectCorners");
    for (const PointKey& key : kPointKeys)
        Half(m_ControlPoints[key.side][key.point], key.half) = cIPB_JsonFloat(tex, key.key);
    return true;
}
