/*
 * Registers the landscape's class with its counts, settings and shader slots, and frees the six
 * run-time arrays behind them. The arrays are not in the field table, so a set made from its
 * fields alone has counts but no geometry until the arrays are filled. The last release goes
 * through FreeRuntimeBuffers, which clears arrays and counts together and then lets the renderer
 * drop what it built from them.
 */
#include "XS/gamegeometry/XLandscapeGeomSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XLandscapeGeomSet = {
    0xE9A58385, 0x1A3C, 0x4B2C, {0xAB, 0x10, 0x54, 0x9B, 0x96, 0x99, 0xA9, 0x78}};

namespace
{
HRESULT RegisterLandscapeGeomSetFields(HuxClass* record)
{
    using C = XLandscapeGeomSet;
    // Numbers run from 2 to 26 without a gap, and only the shader parameter array carries the
    // runtime flag. The starting values come from the class: the three TexHandle fields and
    // SamplerHandle_BackTileColour begin at 0, the other handles at -1, and StandardSoilEnabled at
    // 1. The layer depth has no entry.
    static const XFieldEntry kFields[] = {
        XMFUint32Descriptor::Field("ShaderParamHandles", &C::m_shaderParamHandles, 2,
                                   {.flags = kXSField_Runtime}),
        XSFUint32Descriptor::Field("NumCells", &C::m_numCells, 3),
        XSFUint32Descriptor::Field("NumVertices", &C::m_numVertices, 4),
        XSFUint32Descriptor::Field("NumIndices", &C::m_numIndices, 5),
        XSFUint32Descriptor::Field("NumLinearIndex", &C::m_numLinearIndex, 6),
        XSFUint32Descriptor::Field("NumBuildingFades", &C::m_numBuildingFades, 7),
        XSFUint32Descriptor::Field("StandardSoilEnabled", &C::m_standardSoilEnabled, 8),
        XSFFloat32Descriptor::Field("WaterHeight", &C::m_waterHeight, 9),
        XSFUint32Descriptor::Field("Stride", &C::m_stride, 10),
        XSFUint32Descriptor::Field("UVOffset", &C::m_uvOffset, 11),
        XSFInt32Descriptor::Field("AttribHandle_Positions", &C::m_attribHandlePositions, 12),
        XSFInt32Descriptor::Field("AttribHandle_UV", &C::m_attribHandleUV, 13),
        XSFInt32Descriptor::Field("SamplerHandle_Colour", &C::m_samplerHandleColour, 14),
        XSFInt32Descriptor::Field("SamplerHandle_BackTileColour", &C::m_samplerHandleBackTileColour, 15),
        XSFInt32Descriptor::Field("SamplerHandle_Damage", &C::m_samplerHandleDamage, 16),
        XSFInt32Descriptor::Field("SamplerHandle_DamagedLand", &C::m_samplerHandleDamagedLand, 17),
        XSFInt32Descriptor::Field("SamplerHandle_AmbientMap", &C::m_samplerHandleAmbientMap, 18),
        XSFInt32Descriptor::Field("TexHandle_Damage", &C::m_texHandleDamage, 19),
        XSFInt32Descriptor::Field("TexHandle_DamagedLand", &C::m_texHandleDamagedLand, 20),
        XSFInt32Descriptor::Field("TexHandle_AmbientMap", &C::m_texHandleAmbientMap, 21),
        XSFInt32Descriptor::Field("UniformHandle_ScreenDims", &C::m_uniformHandleScreenDims, 22),
        XSFInt32Descriptor::Field("UniformHandle_BuildingFades", &C::m_uniformHandleBuildingFades, 23),
        XSFInt32Descriptor::Field("UniformHandle_StandardSoilEnabled", &C::m_uniformHandleStandardSoilEnabled,
                                  24),
        XSFInt32Descriptor::Field("UniformHandle_WaterHeight", &C::m_uniformHandleWaterHeight, 25),
        XSFFloat32Descriptor::Field("PolyOffset", &C::m_polyOffset, 26),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XLandscapeGeomSet, XGeometry, 0, RegisterLandscapeGeomSetFields)

void XLandscapeGeomSet::OnLastRelease()
{
    FreeRuntimeBuffers();
}

void XLandscapeGeomSet::FreeRuntimeBuffers()
{
    m_vertexData.Free();
    m_indexData.Free();
    m_linearIndexData.Free();
    m_cellData.Free();
    m_cellIndexRanges.Free();
    m_buildingFadeData.Free();
    // These published counts are kept apart from the arrays' own, so they are zeroed by hand; a
    // loop over m_numCells then runs no rounds instead of reading a null array.
    m_numCells = 0;
    m_numVertices = 0;
    m_numIndices = 0;
    m_numLinearIndex = 0;
    m_numBuildingFades = 0;
    // The hook gets the set after the arrays are null, so it can use the pointer to find its own
    // objects but cannot read the old vertices or indices.
    XSNotifyRuntimeBuffersFreed(this);
}
