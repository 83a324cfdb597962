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
    static const XFieldRecord kShaderParamHandles = XMFUint32Descriptor::Field(
        "ShaderParamHandles", &C::m_shaderParamHandles, 2, {.flags = kXSField_Runtime});
    static const XFieldRecord kNumCells = XSFUint32Descriptor::Field("NumCells", &C::m_numCells, 3);
    static const XFieldRecord kNumVertices = XSFUint32Descriptor::Field("NumVertices", &C::m_numVertices, 4);
    static const XFieldRecord kNumIndices = XSFUint32Descriptor::Field("NumIndices", &C::m_numIndices, 5);
    static const XFieldRecord kNumLinearIndex =
        XSFUint32Descriptor::Field("NumLinearIndex", &C::m_numLinearIndex, 6);
    static const XFieldRecord kNumBuildingFades =
        XSFUint32Descriptor::Field("NumBuildingFades", &C::m_numBuildingFades, 7);
    static const XFieldRecord kStandardSoilEnabled =
        XSFUint32Descriptor::Field("StandardSoilEnabled", &C::m_standardSoilEnabled, 8);
    static const XFieldRecord kWaterHeight = XSFFloat32Descriptor::Field("WaterHeight", &C::m_waterHeight, 9);
    static const XFieldRecord kStride = XSFUint32Descriptor::Field("Stride", &C::m_stride, 10);
    static const XFieldRecord kUVOffset = XSFUint32Descriptor::Field("UVOffset", &C::m_uvOffset, 11);
    static const XFieldRecord kAttribHandlePositions =
        XSFInt32Descriptor::Field("AttribHandle_Positions", &C::m_attribHandlePositions, 12);
    static const XFieldRecord kAttribHandleUV =
        XSFInt32Descriptor::Field("AttribHandle_UV", &C::m_attribHandleUV, 13);
    static const XFieldRecord kSamplerHandleColour =
        XSFInt32Descriptor::Field("SamplerHandle_Colour", &C::m_samplerHandleColour, 14);
    static const XFieldRecord kSamplerHandleBackTileColour =
        XSFInt32Descriptor::Field("SamplerHandle_BackTileColour", &C::m_samplerHandleBackTileColour, 15);
    static const XFieldRecord kSamplerHandleDamage =
        XSFInt32Descriptor::Field("SamplerHandle_Damage", &C::m_samplerHandleDamage, 16);
    static const XFieldRecord kSamplerHandleDamagedLand =
        XSFInt32Descriptor::Field("SamplerHandle_DamagedLand", &C::m_samplerHandleDamagedLand, 17);
    static const XFieldRecord kSamplerHandleAmbientMap =
        XSFInt32Descriptor::Field("SamplerHandle_AmbientMap", &C::m_samplerHandleAmbientMap, 18);
    static const XFieldRecord kTexHandleDamage =
        XSFInt32Descriptor::Field("TexHandle_Damage", &C::m_texHandleDamage, 19);
    static const XFieldRecord kTexHandleDamagedLand =
        XSFInt32Descriptor::Field("TexHandle_DamagedLand", &C::m_texHandleDamagedLand, 20);
    static const XFieldRecord kTexHandleAmbientMap =
        XSFInt32Descriptor::Field("TexHandle_AmbientMap", &C::m_texHandleAmbientMap, 21);
    static const XFieldRecord kUniformHandleScreenDims =
        XSFInt32Descriptor::Field("UniformHandle_ScreenDims", &C::m_uniformHandleScreenDims, 22);
    static const XFieldRecord kUniformHandleBuildingFades =
        XSFInt32Descriptor::Field("UniformHandle_BuildingFades", &C::m_uniformHandleBuildingFades, 23);
    static const XFieldRecord kUniformHandleStandardSoilEnabled = XSFInt32Descriptor::Field(
        "UniformHandle_StandardSoilEnabled", &C::m_uniformHandleStandardSoilEnabled, 24);
    static const XFieldRecord kUniformHandleWaterHeight =
        XSFInt32Descriptor::Field("UniformHandle_WaterHeight", &C::m_uniformHandleWaterHeight, 25);
    static const XFieldRecord kPolyOffset = XSFFloat32Descriptor::Field("PolyOffset", &C::m_polyOffset, 26);
    XMFUint32Descriptor::Add(record, &kShaderParamHandles);
    XSFUint32Descriptor::Add(record, &kNumCells);
    XSFUint32Descriptor::Add(record, &kNumVertices);
    XSFUint32Descriptor::Add(record, &kNumIndices);
    XSFUint32Descriptor::Add(record, &kNumLinearIndex);
    XSFUint32Descriptor::Add(record, &kNumBuildingFades);
    XSFUint32Descriptor::Add(record, &kStandardSoilEnabled);
    XSFFloat32Descriptor::Add(record, &kWaterHeight);
    XSFUint32Descriptor::Add(record, &kStride);
    XSFUint32Descriptor::Add(record, &kUVOffset);
    XSFInt32Descriptor::Add(record, &kAttribHandlePositions);
    XSFInt32Descriptor::Add(record, &kAttribHandleUV);
    XSFInt32Descriptor::Add(record, &kSamplerHandleColour);
    XSFInt32Descriptor::Add(record, &kSamplerHandleBackTileColour);
    XSFInt32Descriptor::Add(record, &kSamplerHandleDamage);
    XSFInt32Descriptor::Add(record, &kSamplerHandleDamagedLand);
    XSFInt32Descriptor::Add(record, &kSamplerHandleAmbientMap);
    XSFInt32Descriptor::Add(record, &kTexHandleDamage);
    XSFInt32Descriptor::Add(record, &kTexHandleDamagedLand);
    XSFInt32Descriptor::Add(record, &kTexHandleAmbientMap);
    XSFInt32Descriptor::Add(record, &kUniformHandleScreenDims);
    XSFInt32Descriptor::Add(record, &kUniformHandleBuildingFades);
    XSFInt32Descriptor::Add(record, &kUniformHandleStandardSoilEnabled);
    XSFInt32Descriptor::Add(record, &kUniformHandleWaterHeight);
    XSFFloat32Descriptor::Add(record, &kPolyOffset);
    return XContainerClass::CompleteRegistration(record);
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
    m_numCells = 0;
    m_numVertices = 0;
    m_numIndices = 0;
    m_numLinearIndex = 0;
    m_numBuildingFades = 0;
    XSNotifyRuntimeBuffersFreed(this);
}
