// LegacyLandscape: the per-round entity that owns the conversion between landscape coordinates
// (pixels, y down: physics bodies, collision masks, creatures, payloads) and world coordinates
// (the same pixels, y up: the world runtime, camera, particles, bounds), and a debug geometry
// that would show a legacy landscape texture. The round's legacy set-up asks for it first; it
// lives until the round's tree is torn down. The conversions need no entity: pool threads call
// them without the singleton ever being made.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XBase/HuxPtr.h"
#include "WorldSystem/WS_Rect.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_LegacyLandscape;

class IXResourceInstance;
class XGroup;
class XTextureMap;

class LegacyLandscape : public BaseEntity, public PublishedInstance<LegacyLandscape>
{
public:
    // The render pass group of the landscape geometry and the resource it is looked up as.
    static constexpr const char* kGeometryLayer = "FWDP_Transparent:WS_RenderGeometry_GameMID";
    static constexpr const char* kGeometryResource = "SkurlsLandscape";
    // The name the game application registers the geometry builder under.
    static constexpr const char* kGeometryBuilderName = "CreateSkurlsLandscapeGeometry";

    // The singleton; when none exists a bare one is made and published (count 0: whoever keeps
    // it takes the first reference, as the round's tree does).
    static LegacyLandscape* Get();
    // The singleton or null; nothing is made.
    static LegacyLandscape* Peek() { return GetInstance(); }

    // Both answer (x, -y) and leave it in the argument as well.
    static XVector2f LandscapeToWorld(XVector2f& vector);
    static XVector2f WorldToLandscape(XVector2f& vector);

    // The legacy landscape texture, held for the whole process; nothing in the game supplies
    // one. Null takes it away.
    static void SetLegacyTexture(XTextureMap* texture, uint16_t width, uint16_t height);
    static bool HasLegacyTexture();

    // The geometry builder: gets or makes the singleton and keeps the node the context instance
    // supplies as its owner. Without a legacy texture there is nothing to show, so no geometry
    // is built. Answers 0.
    static HRESULT CreateGeometry(IXResourceInstance* context);

    // No base call: the entity's own pair of floats becomes (1, 1).
    void Initialise() override;
    // No work: the next logic step.
    float Update(float gameTime) override;
    // Looks the landscape render geometry up while none is held and a legacy texture exists;
    // a failed look-up is tried again next time. Answers 0.
    float RenderUpdate(float renderTime) override;

    IXResourceInstance* GetRenderGeometry() const { return m_renderGeometry; }
    XGroup* GetOwnerNode() const { return m_ownerNode; }
    const float* GetScale() const { return m_scale; }
    // Whether the round's landscape is a closed cavern, and its rectangle in world coordinates
    // (left, top, right, bottom; top the largest y), both from the round's landscape manager;
    // no cavern and the world's bounds without one.
    static bool IsClosedCavern();
    static WS_Rect GetLandscapeRect();

    // The record's factory: always a new instance, published as the singleton.
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    LegacyLandscape();
    // Withdraws the singleton, then the references go with the fields.
    ~LegacyLandscape() override;

private:
    float m_scale[2] = {0.0f, 0.0f};
    HuxPtr<XGroup> m_ownerNode;
    HuxPtr<IXResourceInstance> m_renderGeometry;
};
