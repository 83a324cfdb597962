// WS_SGNodeTexture (type 2005): one world texture placed in the scene graph; the landscape, its
// decorations and the parts of buildings are built from these. The texture is the world texture
// named by the node's resource id: the node holds it (counted) from its first use, takes its
// size, draws it into the layer of its tier (as a bake record while the land bakes, or as a
// silhouette over the damaged land), and answers whether its opaque parts (the texture's
// collision rectangles) overlap another node, which the level generator uses to keep random
// content apart. Also used from the generator's thread; nothing locks.
#pragma once

#include <cstdint>

#include "WorldSystem/Nodes/WS_SGNodeBase.h"

class WSRM_Texture;

class WS_SGNodeTexture : public WS_SGNodeBase
{
public:
    // The parameters of the silhouette draw: the damaged-land mask's size as the shader reads it.
    static constexpr float kSilhouetteParameters[4] = {8092.0f, 4096.0f, 8.0f, 4.0f};

    // Whether the land bake is running; none installed: no bake runs.
    typedef bool (*BakingQuery)();

    WS_SGNodeTexture();
    // The texture released (in every run mode: no one else can give it back), then the base.
    ~WS_SGNodeTexture() override;

    // The copy holds no texture until its first use, and is no silhouette.
    WS_SGNodeTexture* Clone() const override;
    using WS_SGNodeBase::CopyFrom;
    // The base part, the indestructible flag and the render mode; the silhouette flag stays and
    // a texture held before is given back.
    virtual void CopyFrom(const WS_SGNodeTexture& source);
    // The base member (its answer plays no part), then "WS_SGNodeTexture" (false when missing or
    // null): "m_bIndestructible" and "m_bWorldTextureSilhouette", each only the literal true.
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    // Base reset, render mode 0, no silhouette, bakeable, white, the texture released (outside
    // the editor's run modes), destructible.
    void Reset() override;
    // The node's render id, then its texture in its colour on its tier's layer: a silhouette,
    // a bake record while the land bakes, else a plain quad; flags the render mode | 2. False
    // when nothing was drawn.
    bool Render() override;
    // A textured quad in the colour (also its parameters), on the tier 3 layer when asked, flags
    // the render mode, then the children when asked; false for an inactive or invisible node.
    bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse) override;
    // The outline, the node in the debug tint with its children, and a 32 x 32 yellow square
    // about its position on the tier 3 layer.
    void RenderSelection() override;
    // The geometric mirror; then the node names the texture's mirrored twin (the name with
    // "_F" before its four-character extension) when the resources hold it, and holds that
    // one instead of the one it held.
    void MirrorX() override;
    // Whether the node's collision rectangles meet another node: its own against another
    // texture's, against an exclusion's or dressing's box, or against a run-time particle or
    // engine-object node's box (always, in a cavern, for one wholly outside the world). Nodes of
    // other types, and textures without collision rectangles, overlap nothing.
    bool Overlaps(const WS_SGNodeBase& other) const override;
    // With a texture held: its untrimmed size when known, else its size, doubled at a scale of
    // exactly 1; without one the bounds' size.
    float GetContentWidth() const override;
    float GetContentHeight() const override;

    // The held texture; else the one the resource id names is looked up ("Texture node ...
    // MISSING ..." when there is none), held and acquired, and the node takes its size. Null
    // until the texture has its GPU texture (it stays held, and is answered from then on).
    WSRM_Texture* GetTextureResource();
    // A texture is held: fetching it again changes nothing (the node keeps its size).
    bool HoldsTextureResource() const { return HeldTexture() != nullptr; }
    // Outside the editor's run modes the held texture is released and forgotten; in them it
    // stays held.
    void ReleaseTexture();
    // The held texture's extra data (its collision rectangles).
    void EnsureExtraData();
    // ORed into the flags of every record the node adds; the land bake sets it per pass.
    void SetRenderMode(uint32_t flags) { m_RenderMode = flags; }
    uint32_t GetRenderMode() const { return m_RenderMode; }
    bool IsIndestructible() const { return m_bIndestructible; }
    void SetIndestructible(bool indestructible) { m_bIndestructible = indestructible; }
    bool IsWorldTextureSilhouette() const { return m_bWorldTextureSilhouette; }
    void SetWorldTextureSilhouette(bool silhouette) { m_bWorldTextureSilhouette = silhouette; }

    // The land bake installs its baking flag here. Process-wide.
    static void SetBakingQuery(BakingQuery query);

private:
    // The held texture; null when none is held or when its table no longer holds it (removed,
    // replaced in its slot, or the tables made again): it was deleted, and is never touched.
    WSRM_Texture* HeldTexture() const;
    // The held texture released and forgotten, whatever the run mode.
    void GiveTextureBack();
    // The held texture's record in the layer: kind, colour and flags as given. False when there
    // is no texture, the layer is off, the texture has no GPU texture or no record is free.
    bool AddTexturePrimitive(uint32_t kind, uint32_t layer, const float* colour, uint32_t flags);
    // Bounds := the texture's size (doubled at scale 1), each axis marked only when it changes.
    void SizeToTexture(const WSRM_Texture& texture);
    // Collision rectangles against a box turned by angle (radians); against another texture's.
    bool RectanglesMeet(const XRect_T<float>& box, float angle);
    bool RectanglesMeet(WS_SGNodeTexture& other);

    bool m_bIndestructible = false;
    WSRM_Texture* m_pTexture = nullptr;
    // The id and the store serial m_pTexture was taken under.
    XID m_TextureID;
    uint64_t m_TextureSerial = 0;
    uint32_t m_RenderMode = 0;
    bool m_bWorldTextureSilhouette = false;
};
