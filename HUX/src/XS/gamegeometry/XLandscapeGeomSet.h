// XLandscapeGeomSet: the destructible landscape as the game draws it: counts of its cells,
// vertices and indices, the soil and water settings, and the slots of its shader program's
// inputs. The world layer fills its six run-time buffers (vertex, index and per-cell data);
// they are no fields, never archived, and go at the last release.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XS/gamegeometry/XSGeomRuntimeBuffer.h"
#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XLandscapeGeomSet;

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
    XSRuntimeBuffer<uint8_t> m_linearIndexData;
    XSRuntimeBuffer<uint8_t> m_cellData;
    XSRuntimeBuffer<uint8_t> m_cellIndexRanges;
    XSRuntimeBuffer<uint8_t> m_buildingFadeData;

    HuxArrayRef<HuxArray> m_shaderParamHandles;
    uint32_t m_numCells = 0;
    uint32_t m_numVertices = 0;
    uint32_t m_numIndices = 0;
    uint32_t m_numLinearIndex = 0;
    uint32_t m_numBuildingFades = 0;
    uint32_t m_standardSoilEnabled = 1;
    float m_waterHeight = 0;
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

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XLandscapeGeomSet() = default;
    ~XLandscapeGeomSet() override = default;
};
