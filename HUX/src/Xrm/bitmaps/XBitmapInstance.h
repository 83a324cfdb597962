// XBitmapInstance: one placed copy of a bitmap. It has no graph of its own: it is one sprite
// (its slot) of the sprite set its descriptor keeps for the instance's scene layer, so all
// copies of a bitmap in a layer draw as one shape. Moving, turning, scaling and showing it
// write that sprite's entries; a world matrix is reduced to a 2-D position, angle and signed
// size. The graphical resource manager's bitmap pool builds the records.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "Xrm/instances/XResourceInstance.h"

class XBitmapDescriptor;
class XShape;
class XSpriteSet;

class XBitmapInstance : public XResourceInstance
{
public:
    XBitmapInstance();
    ~XBitmapInstance() override;

    // Records alive in the process.
    static uint32_t GetLiveCount();

    uint32_t GetResourceType() override { return kResourceType_Bitmap; }
    const char* GetTypeName() override { return "XBitmapInstance"; }
    // Takes a sprite slot in the layer the whole text names; E_FAIL (and no slot) when the
    // scene script has no such layer.
    HRESULT Initialise(IXBaseResourceDescriptor* descriptor, const char* sceneLayer,
                       uint32_t sceneFlag) override;
    HRESULT Update(float) override { return S_OK; }
    uint8_t GetSectionId() override;
    // Disables and frees the slot, then hands the record back through the descriptor.
    HRESULT Shutdown() override;
    // The base teardown, then the record is queued at the manager.
    HRESULT Destroy() override;
    HRESULT ApplyPosition(const XVector3f& position) override;
    // The sprite turns by the vector's z.
    HRESULT ApplyRotation(const XVector3f& rotation) override;
    // The 2-D part of the matrix: the angle of its x axis, its translation, the lengths of its
    // first two rows (the second negative for a mirrored matrix).
    HRESULT ApplyWorldMatrix(const XMatrix43f& world) override;
    // x and y are the sprite's half width and half height.
    HRESULT ApplyScale(const XVector3f& scale) override;
    HRESULT SetVisible(bool visible) override;

    uint32_t GetSpriteSlot() const { return m_spriteSlot; }
    XShape* GetSpriteShape() const { return m_spriteShape; }
    int32_t GetSceneLayerIndex() const { return m_sceneLayerIndex; }
    // The sprite set the instance writes, or null.
    XSpriteSet* GetSpriteSet() const;

private:
    XBitmapDescriptor* GetBitmapDescriptor() const;

    uint32_t m_spriteSlot = 0;
    HuxPtr<XShape> m_spriteShape;
    int32_t m_sceneLayerIndex = -1;
};
