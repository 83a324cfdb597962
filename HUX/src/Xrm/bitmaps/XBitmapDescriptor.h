// XBitmapDescriptor: the descriptor of a bitmap resource, an image cut into a grid of equally
// sized frames and drawn as flat sprites. It holds the grid, three render options and the
// sprite shader carrying the image; for every scene layer its instances live in, it keeps one
// sprite shape (whose sprite set has one sprite per instance), the node that puts the shape in
// the layer's root group, and the table of taken sprite slots. A layer's three are made when
// the first instance asks for that layer. Bundles own the descriptors; game code also finds
// one by name to reach the image's texture map.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "XBase/HuxPtr.h"
#include "Xrm/bitmaps/XBitmapSlotTable.h"
#include "Xrm/descriptors/XPooledResourceDescriptor.h"

extern const CLSID CLSID_XBitmapDescriptor;

class XGroup;
class XPsShaderInstance;
class XShape;
class XTextureMap;

class XBitmapDescriptor : public XPooledResourceDescriptor
{
public:
    static constexpr uint32_t kBitmapDescVersion = 1;
    // Flags: bits 0, 1 and 4 the render options, bit 5 the grid is given by frame counts.
    static constexpr uint16_t kFlagDepthWrite = 0x01;
    static constexpr uint16_t kFlagDepthTest = 0x02;
    static constexpr uint16_t kFlagAdditiveBlend = 0x10;
    static constexpr uint16_t kFlagGridByCount = 0x20;
    static HuxClass* GetStaticClass();
    static IXUnknown* Factory();
    // Bitmap descriptors alive in the process.
    static uint32_t GetLiveCount();

    HRESULT Write(IXObjectOutputStream* stream) override;
    HRESULT Read(IXObjectInputStream* stream) override;
    // Takes the grid and options of a loaded bitmap, completes the grid from this image's size
    // and puts the render states on the sprite shader. E_FAIL for another kind.
    HRESULT LoadFrom(IXBaseResourceDescriptor* prototype) override;
    uint32_t GetResourceType() override { return kResourceType_Bitmap; }
    const char* GetTypeName() override { return "Bitmap"; }
    // E_FAIL when already loaded.
    HRESULT Load() override;
    HRESULT Initialise() override { return IsLoaded() != 0 ? S_OK : E_FAIL; }
    // Takes every layer node out of its layer and drops the layers, their slots and the shader.
    HRESULT Unload() override;
    // A pooled instance in the layer the whole text names; its layer is shown again.
    HRESULT CreateInstance(IXResourceInstance** instance, const char* sceneLayer,
                           uint32_t sceneFlag) override;
    // Called by the instance's Shutdown after it freed its slot: the counts, the layer's first
    // used slot (the layer is hidden when none is left) and the pool record.
    HRESULT ReleaseInstance(IXResourceInstance* instance) override;
    void PrepareGraph() override {}

    // The texture map of the sprite shader's first texture while loaded, else null (no
    // reference added).
    XTextureMap* GetTextureMap();

    // The shape, node and slot table of a scene layer of the current script, made when the
    // layer has none yet; E_FAIL when the script has no such layer.
    HRESULT AcquireLayer(uint32_t layer, XShape** shape, XBitmapSlotTable** slots);
    // What a layer has, or null (nothing is made).
    XShape* GetSpriteShape(int32_t layer) const;
    XGroup* GetLayerNode(int32_t layer) const;
    XBitmapSlotTable* GetSlotTable(int32_t layer) const;
    const std::vector<uint32_t>& GetLayersInUse() const { return m_layersInUse; }

    uint16_t GetFramesAcross() const { return m_framesAcross; }
    uint16_t GetFramesUp() const { return m_framesUp; }
    uint16_t GetFrameWidth() const { return m_frameWidth; }
    uint16_t GetFrameHeight() const { return m_frameHeight; }
    uint16_t GetImageWidth() const { return m_imageWidth; }
    uint16_t GetImageHeight() const { return m_imageHeight; }
    uint16_t GetNumFrames() const { return m_numFrames; }
    uint16_t GetFlags() const { return m_flags; }
    uint32_t GetBitmapDescVersion() const { return m_bitmapDescVersion; }
    XPsShaderInstance* GetSpriteShader() const;
    IXSerializable* GetSpriteShaderObject() const { return m_spriteShader; }

    // What the bundler sets before it writes a bitmap.
    void SetFrameGrid(uint16_t across, uint16_t up, uint16_t width, uint16_t height, uint16_t count);
    void SetImageSize(uint16_t width, uint16_t height);
    void SetFlags(uint16_t flags) { m_flags = flags; }
    void SetSpriteShader(IXSerializable* shader) { m_spriteShader = shader; }

protected:
    friend class XBaseResourceDescriptor;
    XBitmapDescriptor();
    ~XBitmapDescriptor() override;

private:
    // Shows or hides a layer's node.
    void SetLayerHidden(int32_t layer, bool hidden);
    // Makes the shape, node and slot table of a layer and puts the node in the layer's group.
    HRESULT MakeLayer(uint32_t layer);

    uint16_t m_framesAcross = 0;
    uint16_t m_framesUp = 0;
    uint16_t m_frameWidth = 0;
    uint16_t m_frameHeight = 0;
    uint16_t m_imageWidth = 0;
    uint16_t m_imageHeight = 0;
    uint16_t m_numFrames = 0;
    uint16_t m_flags = 0;
    uint32_t m_bitmapDescVersion = kBitmapDescVersion;
    // By scene-layer index; entries of layers not in use are empty.
    std::vector<HuxPtr<XShape>> m_spriteShapes;
    std::vector<HuxPtr<XGroup>> m_layerNodes;
    HuxPtr<IXSerializable> m_spriteShader;
    std::vector<std::unique_ptr<XBitmapSlotTable>> m_layerSlots;
    std::vector<uint32_t> m_layersInUse;
};
