// WS_GeoSet: draws one baked land layer as the engine's landscape geometry set, one textured quad
// per land tile, the middle layer's quads also carrying the background tile behind them. The
// layer's creation callback builds the shape (shader, render states, the matrix and the
// damaged-land texture, the set) under the layer resource's node; the baker fills the set once
// the layer's tiles exist.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"

class IXResourceInstance;
class IXSerializable;
class LandLayerGeometry;
class LandTileGrid;
class XBlendModeGL;
class XCullFace;
class XDepthTest;
class XLandscapeGeomSet;
class XPsProgReference;
class XPsShaderInstance;
class XPsShape;
class XPsTextureReference;
class XUniformWorldViewProjectionMatrix;

class WS_GeoSet
{
public:
    static constexpr uint32_t kVertexBytes = 20;
    static constexpr uint32_t kIndicesPerTile = 7;
    static constexpr uint32_t kBuildingFades = 8;

    WS_GeoSet();
    ~WS_GeoSet();
    WS_GeoSet(const WS_GeoSet&) = delete;
    WS_GeoSet& operator=(const WS_GeoSet&) = delete;

    // Keeps the holder and, once, takes the layer's graphical resource in its pass (making it
    // runs the layer's creation callback); a layer outside 1..3 is reported and has no
    // resource. Always true.
    bool Create(LandLayerGeometry* holder, int32_t layer);
    // The shape named shapeName (its shader instance, render states, "ModelViewProj",
    // "sDamagedLand" and a new geometry set, open land unless the world is a fort), a child of
    // parentNode when that node holds children; created is set.
    void SetUpLayer(IXSerializable* parentNode, const char* shapeName, const char* shaderName,
                    const char* vertexProgram, const char* fragmentProgram, bool depthTest, bool shaderFlag);
    // One quad per tile of the grid at texelsPerPixel texels per land unit; background gives the
    // middle layer's second textures (null elsewhere).
    void FillGeometry(const LandTileGrid& grid, int32_t layer, float texelsPerPixel, const LandTileGrid* background);
    void SetWaterLevel(float level);
    // The set's buffers freed; the shape, its set and the layer resource stay for the next fill.
    void FreeGeometry();
    // Everything let go; not created.
    void Reset();

    bool IsCreated() const { return m_created != 0; }
    XLandscapeGeomSet* GetGeometrySet() const { return m_pGeometrySet.Get(); }
    void SetGeometrySet(XLandscapeGeomSet* set);
    XPsShape* GetShape() const { return m_pShape.Get(); }
    XPsShaderInstance* GetShaderInstance() const { return m_pShaderInstance.Get(); }
    IXResourceInstance* GetLayerResource() const { return m_pLayerResource.Get(); }

private:
    HuxPtr<IXResourceInstance> m_pLayerResource;
    uint8_t m_created = 0;
    LandLayerGeometry* m_pHolder = nullptr;
    IXSerializable* m_pParentNode = nullptr;
    HuxPtr<XLandscapeGeomSet> m_pGeometrySet;
    HuxPtr<XPsShape> m_pShape;
    HuxPtr<XPsShaderInstance> m_pShaderInstance;
    HuxPtr<XPsProgReference> m_pFragmentProgram;
    HuxPtr<XPsProgReference> m_pVertexProgram;
    HuxPtr<XCullFace> m_pCullState;
    HuxPtr<XDepthTest> m_pDepthState;
    HuxPtr<XBlendModeGL> m_pBlendState;
    HuxPtr<XUniformWorldViewProjectionMatrix> m_pMatrixUniform;
    HuxPtr<XPsTextureReference> m_pDamageTexture;
};
