#include "XS/gamegeometry/XWaterGeomSet.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XWaterGeomSet = {
    0xD5E750C4, 0x7E78, 0x427B, {0xBC, 0x63, 0x0C, 0xA1, 0xEC, 0x76, 0xE1, 0x4E}};

namespace
{
HRESULT RegisterWaterGeomSetFields(HuxClass* record)
{
    using C = XWaterGeomSet;
    static const XFieldRecord kAttribHandlePositions =
        XSFInt32Descriptor::Field("AttribHandle_Positions", &C::m_attribHandlePositions, 2);
    static const XFieldRecord kAttribHandleUV =
        XSFInt32Descriptor::Field("AttribHandle_UV", &C::m_attribHandleUV, 3);
    static const XFieldRecord kAttribHandleNormal =
        XSFInt32Descriptor::Field("AttribHandle_Normal", &C::m_attribHandleNormal, 4);
    static const XFieldRecord kGPUVertexBufferHolder =
        XSFUint64Descriptor::Field("GPUVertexBufferHolder", &C::m_gpuVertexBufferHolder, 5);
    static const XFieldRecord kSamplerHandleWaterNormalMap1 =
        XSFInt32Descriptor::Field("SamplerHandle_WaterNormalMap1", &C::m_samplerHandleWaterNormalMap1, 6);
    static const XFieldRecord kTexHandleWaterNormalMap1 =
        XSFInt32Descriptor::Field("TexHandle_WaterNormalMap1", &C::m_texHandleWaterNormalMap1, 7);
    static const XFieldRecord kSamplerHandleWaterNormalMap2 =
        XSFInt32Descriptor::Field("SamplerHandle_WaterNormalMap2", &C::m_samplerHandleWaterNormalMap2, 8);
    static const XFieldRecord kTexHandleWaterNormalMap2 =
        XSFInt32Descriptor::Field("TexHandle_WaterNormalMap2", &C::m_texHandleWaterNormalMap2, 9);
    static const XFieldRecord kSamplerHandleFresnel =
        XSFInt32Descriptor::Field("SamplerHandle_Fresnel", &C::m_samplerHandleFresnel, 10);
    static const XFieldRecord kTexHandleFresnel =
        XSFInt32Descriptor::Field("TexHandle_Fresnel", &C::m_texHandleFresnel, 11);
    static const XFieldRecord kSamplerHandleReflectionLand =
        XSFInt32Descriptor::Field("SamplerHandle_ReflectionLand", &C::m_samplerHandleReflectionLand, 12);
    static const XFieldRecord kSamplerHandleReflectionAmbient = XSFInt32Descriptor::Field(
        "SamplerHandle_ReflectionAmbient", &C::m_samplerHandleReflectionAmbient, 13);
    static const XFieldRecord kTexHandleReflectionAmbient =
        XSFInt32Descriptor::Field("TexHandle_ReflectionAmbient", &C::m_texHandleReflectionAmbient, 14);
    static const XFieldRecord kSamplerHandleDepth =
        XSFInt32Descriptor::Field("SamplerHandle_Depth", &C::m_samplerHandleDepth, 15);
    static const XFieldRecord kTexHandleDepth =
        XSFInt32Descriptor::Field("TexHandle_Depth", &C::m_texHandleDepth, 16);
    static const XFieldRecord kUniformHandleTime =
        XSFInt32Descriptor::Field("UniformHandle_Time", &C::m_uniformHandleTime, 17);
    static const XFieldRecord kUniformHandleLightPos =
        XSFInt32Descriptor::Field("UniformHandle_LightPos", &C::m_uniformHandleLightPos, 18);
    static const XFieldRecord kUniformHandleAmbientColor =
        XSFInt32Descriptor::Field("UniformHandle_AmbientColor", &C::m_uniformHandleAmbientColor, 19);
    static const XFieldRecord kUniformHandleDiffuseColor =
        XSFInt32Descriptor::Field("UniformHandle_DiffuseColor", &C::m_uniformHandleDiffuseColor, 20);
    static const XFieldRecord kUniformHandleSpecColor =
        XSFInt32Descriptor::Field("UniformHandle_SpecColor", &C::m_uniformHandleSpecColor, 21);
    static const XFieldRecord kUniformHandleSpecularExp =
        XSFInt32Descriptor::Field("UniformHandle_SpecularExp", &C::m_uniformHandleSpecularExp, 22);
    static const XFieldRecord kUniformHandleSpecularMult =
        XSFInt32Descriptor::Field("UniformHandle_SpecularMult", &C::m_uniformHandleSpecularMult, 23);
    static const XFieldRecord kUniformHandleReflectivity =
        XSFInt32Descriptor::Field("UniformHandle_Reflectivity", &C::m_uniformHandleReflectivity, 24);
    static const XFieldRecord kUniformHandleWaterLevel =
        XSFInt32Descriptor::Field("UniformHandle_WaterLevel", &C::m_uniformHandleWaterLevel, 25);
    static const XFieldRecord kUniformHandleWaterFrontLevel =
        XSFInt32Descriptor::Field("UniformHandle_WaterFrontLevel", &C::m_uniformHandleWaterFrontLevel, 26);
    static const XFieldRecord kUniformHandleTileA =
        XSFInt32Descriptor::Field("UniformHandle_TileA", &C::m_uniformHandleTileA, 27);
    static const XFieldRecord kUniformHandleSpeedA =
        XSFInt32Descriptor::Field("UniformHandle_SpeedA", &C::m_uniformHandleSpeedA, 28);
    static const XFieldRecord kUniformHandleNormalMapMultA =
        XSFInt32Descriptor::Field("UniformHandle_NormalMapMultA", &C::m_uniformHandleNormalMapMultA, 29);
    static const XFieldRecord kUniformHandleTileB =
        XSFInt32Descriptor::Field("UniformHandle_TileB", &C::m_uniformHandleTileB, 30);
    static const XFieldRecord kUniformHandleSpeedB =
        XSFInt32Descriptor::Field("UniformHandle_SpeedB", &C::m_uniformHandleSpeedB, 31);
    static const XFieldRecord kUniformHandleNormalMapMultB =
        XSFInt32Descriptor::Field("UniformHandle_NormalMapMultB", &C::m_uniformHandleNormalMapMultB, 32);
    static const XFieldRecord kUniformHandleVertexNormalMult =
        XSFInt32Descriptor::Field("UniformHandle_VertexNormalMult", &C::m_uniformHandleVertexNormalMult, 33);
    static const XFieldRecord kUniformHandleFinalNormalMult =
        XSFInt32Descriptor::Field("UniformHandle_FinalNormalMult", &C::m_uniformHandleFinalNormalMult, 34);
    static const XFieldRecord kUniformHandleModelMatrix =
        XSFInt32Descriptor::Field("UniformHandle_ModelMatrix", &C::m_uniformHandleModelMatrix, 35);
    static const XFieldRecord kUniformHandleFogStart =
        XSFInt32Descriptor::Field("UniformHandle_FogStart", &C::m_uniformHandleFogStart, 36);
    static const XFieldRecord kUniformHandleFogEnd =
        XSFInt32Descriptor::Field("UniformHandle_FogEnd", &C::m_uniformHandleFogEnd, 37);
    static const XFieldRecord kUniformHandleFogColor =
        XSFInt32Descriptor::Field("UniformHandle_FogColor", &C::m_uniformHandleFogColor, 38);
    static const XFieldRecord kUniformHandleBackGroundReflectionLevels = XSFInt32Descriptor::Field(
        "UniformHandle_BackGroundReflectionLevels", &C::m_uniformHandleBackGroundReflectionLevels, 39);
    static const XFieldRecord kUniformHandleBackGroundReflectionLevelsDepthNormalized =
        XSFInt32Descriptor::Field("UniformHandle_BackGroundReflectionLevelsDepthNormalized",
                                  &C::m_uniformHandleBackGroundReflectionLevelsDepthNormalized, 40);
    static const XFieldRecord kUniformHandleWorldSpaceCameraPos = XSFInt32Descriptor::Field(
        "UniformHandle_WorldSpaceCameraPos", &C::m_uniformHandleWorldSpaceCameraPos, 41);
    static const XFieldRecord kUniformHandleWorld2Object =
        XSFInt32Descriptor::Field("UniformHandle_World2Object", &C::m_uniformHandleWorld2Object, 42);
    static const XFieldRecord kUniformHandleWaveScale4 =
        XSFInt32Descriptor::Field("UniformHandle_WaveScale4", &C::m_uniformHandleWaveScale4, 43);
    static const XFieldRecord kUniformHandleWaveOffset =
        XSFInt32Descriptor::Field("UniformHandle_WaveOffset", &C::m_uniformHandleWaveOffset, 44);
    static const XFieldRecord kUniformHandleReflDistort =
        XSFInt32Descriptor::Field("UniformHandle_ReflDistort", &C::m_uniformHandleReflDistort, 45);
    static const XFieldRecord kUniformHandleRefrDistort =
        XSFInt32Descriptor::Field("UniformHandle_RefrDistort", &C::m_uniformHandleRefrDistort, 46);
    static const XFieldRecord kUniformHandleRefrColor =
        XSFInt32Descriptor::Field("UniformHandle_RefrColor", &C::m_uniformHandleRefrColor, 47);
    static const XFieldRecord kNumVertices = XSFUint32Descriptor::Field("NumVertices", &C::m_numVertices, 48);
    static const XFieldRecord kNumIndices = XSFUint32Descriptor::Field("NumIndices", &C::m_numIndices, 49);
    static const XFieldRecord kNumQuads = XSFUint32Descriptor::Field("NumQuads", &C::m_numQuads, 50);
    static const XFieldRecord kLightPosition =
        XSFVector3fDescriptor::Field("LightPosition", &C::m_lightPosition, 51);
    static const XFieldRecord kAmbientColor =
        XSFVector3fDescriptor::Field("AmbientColor", &C::m_ambientColor, 52);
    static const XFieldRecord kDiffuseColor =
        XSFVector3fDescriptor::Field("DiffuseColor", &C::m_diffuseColor, 53);
    static const XFieldRecord kSpecularColor =
        XSFVector3fDescriptor::Field("SpecularColor", &C::m_specularColor, 54);
    static const XFieldRecord kNormalMapMultA =
        XSFVector3fDescriptor::Field("NormalMapMultA", &C::m_normalMapMultA, 55);
    static const XFieldRecord kNormalMapMultB =
        XSFVector3fDescriptor::Field("NormalMapMultB", &C::m_normalMapMultB, 56);
    static const XFieldRecord kVertexNormalMult =
        XSFVector3fDescriptor::Field("VertexNormalMult", &C::m_vertexNormalMult, 57);
    static const XFieldRecord kFinalNormalMult =
        XSFVector3fDescriptor::Field("FinalNormalMult", &C::m_finalNormalMult, 58);
    static const XFieldRecord kSpecularExp =
        XSFFloat32Descriptor::Field("SpecularExp", &C::m_specularExp, 59);
    static const XFieldRecord kSpecularMult =
        XSFFloat32Descriptor::Field("SpecularMult", &C::m_specularMult, 60);
    static const XFieldRecord kReflectivity =
        XSFFloat32Descriptor::Field("Reflectivity", &C::m_reflectivity, 61);
    static const XFieldRecord kWaterLevel = XSFFloat32Descriptor::Field("WaterLevel", &C::m_waterLevel, 62);
    static const XFieldRecord kWaterFrontLevel =
        XSFFloat32Descriptor::Field("WaterFrontLevel", &C::m_waterFrontLevel, 63);
    static const XFieldRecord kTileA = XSFVector2fDescriptor::Field("TileA", &C::m_tileA, 64);
    static const XFieldRecord kSpeedA = XSFVector2fDescriptor::Field("SpeedA", &C::m_speedA, 65);
    static const XFieldRecord kTileB = XSFVector2fDescriptor::Field("TileB", &C::m_tileB, 66);
    static const XFieldRecord kSpeedB = XSFVector2fDescriptor::Field("SpeedB", &C::m_speedB, 67);
    static const XFieldRecord kModelMatrix =
        XSFMatrix4fDescriptor::Field("ModelMatrix", &C::m_modelMatrix, 68);
    static const XFieldRecord kFogStart = XSFFloat32Descriptor::Field("FogStart", &C::m_fogStart, 69);
    static const XFieldRecord kFogEnd = XSFFloat32Descriptor::Field("FogEnd", &C::m_fogEnd, 70);
    static const XFieldRecord kFogColor = XSFVector3fDescriptor::Field("FogColor", &C::m_fogColor, 71);
    static const XFieldRecord kBackgroundReflectionLevels =
        XSFVector4fDescriptor::Field("BackgroundReflectionLevels", &C::m_backgroundReflectionLevels, 72);
    static const XFieldRecord kBackgroundReflectionLevelsDepthNormalized = XSFVector4fDescriptor::Field(
        "BackgroundReflectionLevelsDepthNormalized", &C::m_backgroundReflectionLevelsDepthNormalized, 73);
    static const XFieldRecord kWireframeMode =
        XSFBoolDescriptor::Field("WireframeMode", &C::m_wireframeMode, 74);
    static const XFieldRecord kWaveScale = XSFVector4fDescriptor::Field("WaveScale", &C::m_waveScale, 75);
    static const XFieldRecord kWaveSpeed = XSFVector4fDescriptor::Field("WaveSpeed", &C::m_waveSpeed, 76);
    XSFInt32Descriptor::Add(record, &kAttribHandlePositions);
    XSFInt32Descriptor::Add(record, &kAttribHandleUV);
    XSFInt32Descriptor::Add(record, &kAttribHandleNormal);
    XSFUint64Descriptor::Add(record, &kGPUVertexBufferHolder);
    XSFInt32Descriptor::Add(record, &kSamplerHandleWaterNormalMap1);
    XSFInt32Descriptor::Add(record, &kTexHandleWaterNormalMap1);
    XSFInt32Descriptor::Add(record, &kSamplerHandleWaterNormalMap2);
    XSFInt32Descriptor::Add(record, &kTexHandleWaterNormalMap2);
    XSFInt32Descriptor::Add(record, &kSamplerHandleFresnel);
    XSFInt32Descriptor::Add(record, &kTexHandleFresnel);
    XSFInt32Descriptor::Add(record, &kSamplerHandleReflectionLand);
    XSFInt32Descriptor::Add(record, &kSamplerHandleReflectionAmbient);
    XSFInt32Descriptor::Add(record, &kTexHandleReflectionAmbient);
    XSFInt32Descriptor::Add(record, &kSamplerHandleDepth);
    XSFInt32Descriptor::Add(record, &kTexHandleDepth);
    XSFInt32Descriptor::Add(record, &kUniformHandleTime);
    XSFInt32Descriptor::Add(record, &kUniformHandleLightPos);
    XSFInt32Descriptor::Add(record, &kUniformHandleAmbientColor);
    XSFInt32Descriptor::Add(record, &kUniformHandleDiffuseColor);
    XSFInt32Descriptor::Add(record, &kUniformHandleSpecColor);
    XSFInt32Descriptor::Add(record, &kUniformHandleSpecularExp);
    XSFInt32Descriptor::Add(record, &kUniformHandleSpecularMult);
    XSFInt32Descriptor::Add(record, &kUniformHandleReflectivity);
    XSFInt32Descriptor::Add(record, &kUniformHandleWaterLevel);
    XSFInt32Descriptor::Add(record, &kUniformHandleWaterFrontLevel);
    XSFInt32Descriptor::Add(record, &kUniformHandleTileA);
    XSFInt32Descriptor::Add(record, &kUniformHandleSpeedA);
    XSFInt32Descriptor::Add(record, &kUniformHandleNormalMapMultA);
    XSFInt32Descriptor::Add(record, &kUniformHandleTileB);
    XSFInt32Descriptor::Add(record, &kUniformHandleSpeedB);
    XSFInt32Descriptor::Add(record, &kUniformHandleNormalMapMultB);
    XSFInt32Descriptor::Add(record, &kUniformHandleVertexNormalMult);
    XSFInt32Descriptor::Add(record, &kUniformHandleFinalNormalMult);
    XSFInt32Descriptor::Add(record, &kUniformHandleModelMatrix);
    XSFInt32Descriptor::Add(record, &kUniformHandleFogStart);
    XSFInt32Descriptor::Add(record, &kUniformHandleFogEnd);
    XSFInt32Descriptor::Add(record, &kUniformHandleFogColor);
    XSFInt32Descriptor::Add(record, &kUniformHandleBackGroundReflectionLevels);
    XSFInt32Descriptor::Add(record, &kUniformHandleBackGroundReflectionLevelsDepthNormalized);
    XSFInt32Descriptor::Add(record, &kUniformHandleWorldSpaceCameraPos);
    XSFInt32Descriptor::Add(record, &kUniformHandleWorld2Object);
    XSFInt32Descriptor::Add(record, &kUniformHandleWaveScale4);
    XSFInt32Descriptor::Add(record, &kUniformHandleWaveOffset);
    XSFInt32Descriptor::Add(record, &kUniformHandleReflDistort);
    XSFInt32Descriptor::Add(record, &kUniformHandleRefrDistort);
    XSFInt32Descriptor::Add(record, &kUniformHandleRefrColor);
    XSFUint32Descriptor::Add(record, &kNumVertices);
    XSFUint32Descriptor::Add(record, &kNumIndices);
    XSFUint32Descriptor::Add(record, &kNumQuads);
    XSFVector3fDescriptor::Add(record, &kLightPosition);
    XSFVector3fDescriptor::Add(record, &kAmbientColor);
    XSFVector3fDescriptor::Add(record, &kDiffuseColor);
    XSFVector3fDescriptor::Add(record, &kSpecularColor);
    XSFVector3fDescriptor::Add(record, &kNormalMapMultA);
    XSFVector3fDescriptor::Add(record, &kNormalMapMultB);
    XSFVector3fDescriptor::Add(record, &kVertexNormalMult);
    XSFVector3fDescriptor::Add(record, &kFinalNormalMult);
    XSFFloat32Descriptor::Add(record, &kSpecularExp);
    XSFFloat32Descriptor::Add(record, &kSpecularMult);
    XSFFloat32Descriptor::Add(record, &kReflectivity);
    XSFFloat32Descriptor::Add(record, &kWaterLevel);
    XSFFloat32Descriptor::Add(record, &kWaterFrontLevel);
    XSFVector2fDescriptor::Add(record, &kTileA);
    XSFVector2fDescriptor::Add(record, &kSpeedA);
    XSFVector2fDescriptor::Add(record, &kTileB);
    XSFVector2fDescriptor::Add(record, &kSpeedB);
    if (XSFMatrix4fDescriptor* descriptor = XSFMatrix4fDescriptor::Add(record, &kModelMatrix))
        descriptor->SetDefault(kXSIdentityMatrix4f);
    XSFFloat32Descriptor::Add(record, &kFogStart);
    XSFFloat32Descriptor::Add(record, &kFogEnd);
    XSFVector3fDescriptor::Add(record, &kFogColor);
    XSFVector4fDescriptor::Add(record, &kBackgroundReflectionLevels);
    XSFVector4fDescriptor::Add(record, &kBackgroundReflectionLevelsDepthNormalized);
    XSFBoolDescriptor::Add(record, &kWireframeMode);
    XSFVector4fDescriptor::Add(record, &kWaveScale);
    XSFVector4fDescriptor::Add(record, &kWaveSpeed);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XWaterGeomSet, XGeometry, 0, RegisterWaterGeomSetFields)

void XWaterGeomSet::OnLastRelease()
{
    FreeRuntimeBuffers();
}

void XWaterGeomSet::FreeRuntimeBuffers()
{
    m_vertexData.Free();
    m_indexData.Free();
    XSNotifyRuntimeBuffersFreed(this);
}
