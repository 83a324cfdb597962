// XLandscapeGeomSet: the destructible landscape as the game draws it: counts of its cells,
// vertices and indices, the soil and water settings, and the slots of its shader program's
// inputs. The world layer fills its six run-time buffers (20-byte vertices, 16-bit indices, the
// cell list, per-cell textures and the building fades); they are no fields, never archived, and
// go at the last release. The renderer keeps its Metal objects for the set beside them.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XS/gamegeometry/XSGeomRuntimeBuffer.h"
#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XLandscapeGeomSet;

// The two textures of one cell: the renderer's Metal textures, set by the world layer, which
// owns them; either may be null.
struct XLandscapeCellTextures
{
    void* colour = nullptr;
    void* backTile = nullptr;
};

class XLandscapeGeomSet : public XGeometry
{
public:
    static XContainerClass* GetStaticClass();

    // At the last reference the run-time buffers go first, then the object.
    void OnLastRelease() override;
    // Frees the run-time buffers (and zeroes the counts that describe them).
    void FreeRuntimeBuffers();

    XSRuntimeBuffer<uint8_t> m_vertexData;
    XSRuntimeBuffer<uint16_t> m_indexData;
    XSRuntimeBuffer<uint32_t> m_linearIndexData; // the cell list: the cells drawn, by number
    XSRuntimeBuffer<XLandscapeCellTextures> m_cellData;
    XSRuntimeBuffer<uint8_t> m_cellIndexRanges;
    XSRuntimeBuffer<float> m_buildingFadeData;

    HuxArrayRef<HuxArray> m_shaderParamHandles;
    uint32_t m_numCells = 0;
    uint32_t m_numVertices = 0;
    uint32_t m_numIndices = 0;
    uint32_t m_numLinearIndex = 0;
    uint32_t m_numBuildingFades = 0;
    uint32_t m_standardSoilEnabled = 1;
    float m_waterHeight = 0;
    // How far back the layer draws (its layer number x 0.1).
    float m_layerDepth = 0;
    uint32_t m_stride = 0;
    uint32_t m_uvOffset = 0;
    int32_t m_attribHandlePositions = -1;
    int32_t m_attribHandleUV = -1;
    int32_t m_samplerHandleColour = -1;
    int32_t m_samplerHandleBackTileColour = 0;
    int32_t m_samplerHandleDamage = -1;
    int32_t m_samplerHandleDamagedLand = -1;
    int32_t m_samplerHandleAmbientMap = -1;
    int32_t m_texHandleDamage = 0;
    int32_t m_texHandleDamagedLand = 0;
    int32_t m_texHandleAmbientMap = 0;
    int32_t m_uniformHandleScreenDims = -1;
    int32_t m_uniformHandleBuildingFades = -1;
    int32_t m_uniformHandleStandardSoilEnabled = -1;
    int32_t m_uniformHandleWaterHeight = -1;
    float m_polyOffset = 0;

    // The renderer's: its index buffer and per-draw uniform blocks (freed when the run-time
    // buffers go), and the damage and damaged-land textures it looked up (not owned).
    void* m_indexBuffer = nullptr;
    // How many of its indices the draws read: those before the first drawn index that names a
    // vertex the vertex buffer lacks, worked out whenever either buffer is made.
    uint32_t m_drawableIndices = 0;
    XSDrawUniformRanges m_drawUniforms;
    void* m_damageTexture = nullptr;
    void* m_damagedLandTexture = nullptr;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XLandscapeGeomSet() = default;
    ~XLandscapeGeomSet() override = default;
};
