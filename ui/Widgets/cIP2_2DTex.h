// cIP2_2DTex: the image item: one UI texture (the resource its resource id names, or a texture
// the renderer keeps under a name) drawn over its rectangle. Sliced, the texture's borders keep
// their size while the item stretches: a nine-slice, or a 5 x 5 grid whose edge points eight
// control points move for curved or notched borders. The slice vertices are built at a draw and
// built again whenever the size, the texture or the border proportion they were built for
// changes. Scenes own it; textures belong to the UI resource system.
#pragma once

#include <cstdint>
#include <memory>

#include "XRender/primitives/XPrimitive.h"
#include "ui/Base/cIPB_String.h"
#include "ui/Items/cIP2_2DP.h"

class cRM_Texture;

class cIP2_2DTex : public cIP2_2DP
{
public:
    static constexpr uint16_t kType = 7004;
    static constexpr uint32_t kNineSliceVertices = 36;
    static constexpr uint32_t kGridVertices = 100;
    // The sides of the control points, in their stored order.
    enum Side
    {
        kSide_Top,
        kSide_Left,
        kSide_Bottom,
        kSide_Right,
    };
    struct ControlPoint
    {
        float location = 0.0f;
        float value = 0.0f;
    };

    cIP2_2DTex();
    ~cIP2_2DTex() override;

    // The copy builds its own slice vertices at its first draw.
    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    void Reset() override;
    void Render() override;
    void RebuildTexturedVertices() override { ClearRedraw(); }
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
    bool IsTextured() const override { return true; }
    bool HasSecondUV() const override { return true; }
    bool SetDataBitmap(uint32_t id, const float rect[4], const cNDS_CallbackData& record) override;
    bool IsDataDirty() const override { return m_bDataDirty; }
    void ClearDataDirty() override { m_bDataDirty = false; }
    void SetDataDirty() override { m_bDataDirty = true; }

    // The texture resource of the path (separators normalised) becomes the item's resource; a
    // path that names none is logged with its file name.
    static void SetTextureByName(cIP2_2DP* item, const char* path);
    // The resource of the id becomes the item's; one that names none is logged with its type's
    // description. Nothing for an id without a type or an index.
    static void SetTextureByID(cIP2_2DP* item, uint32_t id);
    // The texture shown from now on (null: none), with its sub-texture rectangle.
    void SetTextureAsset(cRM_Texture* texture);
    // The texture a draw uses, prepared; null when there is none to draw.
    cRM_Texture* ResolveTexture();

    cRM_Texture* GetTexture() const { return m_pTexture; }
    const float* GetUVRect() const { return m_UVRect; }
    const XPrimitiveVertex* GetSliceVertices() const { return m_pSliceVertices.get(); }
    uint32_t GetSliceVertexCount() const { return m_nSliceVertexCount; }
    const cIPB_String& GetProxyTextureName() const { return m_ProxyTextureName; }
    void SetProxyTextureName(const char* name) { m_ProxyTextureName.Set(name); }
    ControlPoint& GetControlPoint(Side side, int point) { return m_ControlPoints[side][point & 1]; }

    bool m_bShouldSlice = false;
    float m_sliceProportion = 0.33f;
    bool m_bUseControlPoints = false;
    bool m_bControlPointsAffectCorners = false;

private:
    void ResetFields();
    void SetUVRectFrom(const cRM_Texture* texture);
    // Slice vertices for the texture, unless those held were built for the same size, texture
    // and proportion.
    void PrepareSlices(const cRM_Texture& texture);
    void BuildNineSlice(float tw, float th);
    void BuildGrid(float tw, float th);
    void FillPrimitive(XPrimitive* p, HMetalTexture* device, const cRM_Texture* texture) const;

    bool m_bDataDirty = false;
    cRM_Texture* m_pTexture = nullptr;
    float m_UVRect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    cIPB_String m_ProxyTextureName;
    ControlPoint m_ControlPoints[4][2];
    std::unique_ptr<XPrimitiveVertex[]> m_pSliceVertices;
    uint32_t m_nSliceVertexCount = 0;
    // What the slice vertices were built for.
    float m_builtWidth = 0.0f;
    float m_builtHeight = 0.0f;
    float m_builtProportion = 0.0f;
    const cRM_Texture* m_builtTexture = nullptr;
    // The texture's size and rectangle then: a resource reloaded in place may change both.
    float m_builtTextureRect[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    uint32_t m_builtTextureSize[2] = {0, 0};
};
