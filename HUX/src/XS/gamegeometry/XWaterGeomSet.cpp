/*
 * Registers the water surface's class, with by far the longest field table of these geometry sets,
 * and frees its vertex and index arrays. The table has two halves that belong together: integer
 * slots for the shader program's inputs, and then the counts, colours, tiling, fog and wave
 * settings. Nothing here computes or draws water; the code only makes these members reachable by
 * name and number. At the last release control passes to FreeRuntimeBuffers, which empties the two
 * arrays and then calls the shared hook, so that the renderer can let go of its copies.
 */
#include "XS/gamegeometry/XWaterGeomSet.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

// A const at namespace scope is private to its source file in C++ unless it was declared extern
// first, so the header above must be included for other files to link to this identifier.
const CLSID CLSID_XWaterGeomSet = {
    0xD5E750C4, 0x7E78, 0x427B, {0xBC, 0x63, 0x0C, 0xA1, 0xEC, 0x76, 0xE1, 0x4E}};

namespace
{
// Sits in the unnamed namespace, so it is private to this file and no friend of the class; the
// members it points to must therefore be public. It has to stand above the class macro, which
// names it.
HRESULT RegisterWaterGeomSetFields(HuxClass* record)
{
    using C = XWaterGeomSet;
    // Numbers run from 2 to 76 without a gap or a repeat. A setting and its shader slot are
    // separate entries with separate types: TileA is a pair of floats under 64, while
    // UniformHandle_TileA is an integer under 27. The names do not match in every pair, as with
    // SpecularColor and UniformHandle_SpecColor, or Background and BackGround in the reflection
    // levels, so search for both spellings before changing one. ReflectionLand has a sampler slot
    // but no TexHandle entry. ModelMatrix alone names a default here, the identity, which leaves
    // positions where they are; a matrix of zeros would collapse them to one point.
    static const XFieldEntry kFields[] = {
        XSFInt32Descriptor::Field("AttribHandle_Positions", &C::m_attribHandlePositions, 2),
        XSFInt32Descriptor::Field("AttribHandle_UV", &C::m_attribHandleUV, 3),
        XSFInt32Descriptor::Field("AttribHandle_Normal", &C::m_attribHandleNormal, 4),
        XSFUint64Descriptor::Field("GPUVertexBufferHolder", &C::m_gpuVertexBufferHolder, 5),
        XSFInt32Descriptor::Field("SamplerHandle_WaterNormalMap1", &C::m_samplerHandleWaterNormalMap1, 6),
        XSFInt32Descriptor::Field("TexHandle_WaterNormalMap1", &C::m_texHandleWaterNormalMap1, 7),
        XSFInt32Descriptor::Field("SamplerHandle_WaterNormalMap2", &C::m_samplerHandleWaterNormalMap2, 8),
        XSFInt32Descriptor::Field("TexHandle_WaterNormalMap2", &C::m_texHandleWaterNormalMap2, 9),
        XSFInt32Descriptor::Field("SamplerHandle_Fresnel", &C::m_samplerHandleFresnel, 10),
        XSFInt32Descriptor::Field("TexHandle_Fresnel", &C::m_texHandleFresnel, 11),
        XSFInt32Descriptor::Field("SamplerHandle_ReflectionLand", &C::m_samplerHandleReflectionLand, 12),
        XSFInt32Descriptor::Field("SamplerHandle_ReflectionAmbient", &C::m_samplerHandleReflectionAmbient,
                                  13),
        XSFInt32Descriptor::Field("TexHandle_ReflectionAmbient", &C::m_texHandleReflectionAmbient, 14),
        XSFInt32Descriptor::Field("SamplerHandle_Depth", &C::m_samplerHandleDepth, 15),
        XSFInt32Descriptor::Field("TexHandle_Depth", &C::m_texHandleDepth, 16),
        XSFInt32Descriptor::Field("UniformHandle_Time", &C::m_uniformHandleTime, 17),
        XSFInt32Descriptor::Field("UniformHandle_LightPos", &C::m_uniformHandleLightPos, 18),
        XSFInt32Descriptor::Field("UniformHandle_AmbientColor", &C::m_uniformHandleAmbientColor, 19),
        XSFInt32Descriptor::Field("UniformHandle_DiffuseColor", &C::m_uniformHandleDiffuseColor, 20),
        XSFInt32Descriptor::Field("UniformHandle_SpecColor", &C::m_uniformHandleSpecColor, 21),
        XSFInt32Descriptor::Field("UniformHandle_SpecularExp", &C::m_uniformHandleSpecularExp, 22),
        XSFInt32Descriptor::Field("UniformHandle_SpecularMult", &C::m_uniformHandleSpecularMult, 23),
        XSFInt32Descriptor::Field("UniformHandle_Reflectivity", &C::m_uniformHandleReflectivity, 24),
        XSFInt32Descriptor::Field("UniformHandle_WaterLevel", &C::m_uniformHandleWaterLevel, 25),
        XSFInt32Descriptor::Field("UniformHandle_WaterFrontLevel", &C::m_uniformHandleWaterFrontLevel, 26),
        XSFInt32Descriptor::Field("UniformHandle_TileA", &C::m_uniformHandleTileA, 27),
        XSFInt32Descriptor::Field("UniformHandle_SpeedA", &C::m_uniformHandleSpeedA, 28),
        XSFInt32Descriptor::Field("UniformHandle_NormalMapMultA", &C::m_uniformHandleNormalMapMultA, 29),
        XSFInt32Descriptor::Field("UniformHandle_TileB", &C::m_uniformHandleTileB, 30),
        XSFInt32Descriptor::Field("UniformHandle_SpeedB", &C::m_uniformHandleSpeedB, 31),
        XSFInt32Descriptor::Field("UniformHandle_NormalMapMultB", &C::m_uniformHandleNormalMapMultB, 32),
        XSFInt32Descriptor::Field("UniformHandle_VertexNormalMult", &C::m_uniformHandleVertexNormalMult, 33),
        XSFInt32Descriptor::Field("UniformHandle_FinalNormalMult", &C::m_uniformHandleFinalNormalMult, 34),
        XSFInt32Descriptor::Field("UniformHandle_ModelMatrix", &C::m_uniformHandleModelMatrix, 35),
        XSFInt32Descriptor::Field("UniformHandle_FogStart", &C::m_uniformHandleFogStart, 36),
        XSFInt32Descriptor::Field("UniformHandle_FogEnd", &C::m_uniformHandleFogEnd, 37),
        XSFInt32Descriptor::Field("UniformHandle_FogColor", &C::m_uniformHandleFogColor, 38),
        XSFInt32Descriptor::Field("UniformHandle_BackGroundReflectionLevels",
                                  &C::m_uniformHandleBackGroundReflectionLevels, 39),
        XSFInt32Descriptor::Field("UniformHandle_BackGroundReflectionLevelsDepthNormalized",
                                  &C::m_uniformHandleBackGroundReflectionLevelsDepthNormalized, 40),
        XSFInt32Descriptor::Field("UniformHandle_WorldSpaceCameraPos", &C::m_uniformHandleWorldSpaceCameraPos,
                                  41),
        XSFInt32Descriptor::Field("UniformHandle_World2Object", &C::m_uniformHandleWorld2Object, 42),
        XSFInt32Descriptor::Field("UniformHandle_WaveScale4", &C::m_uniformHandleWaveScale4, 43),
        XSFInt32Descriptor::Field("UniformHandle_WaveOffset", &C::m_uniformHandleWaveOffset, 44),
        XSFInt32Descriptor::Field("UniformHandle_ReflDistort", &C::m_uniformHandleReflDistort, 45),
        XSFInt32Descriptor::Field("UniformHandle_RefrDistort", &C::m_uniformHandleRefrDistort, 46),
        XSFInt32Descriptor::Field("UniformHandle_RefrColor", &C::m_uniformHandleRefrColor, 47),
        XSFUint32Descriptor::Field("NumVertices", &C::m_numVertices, 48),
        XSFUint32Descriptor::Field("NumIndices", &C::m_numIndices, 49),
        XSFUint32Descriptor::Field("NumQuads", &C::m_numQuads, 50),
        XSFVector3fDescriptor::Field("LightPosition", &C::m_lightPosition, 51),
        XSFVector3fDescriptor::Field("AmbientColor", &C::m_ambientColor, 52),
        XSFVector3fDescriptor::Field("DiffuseColor", &C::m_diffuseColor, 53),
        XSFVector3fDescriptor::Field("SpecularColor", &C::m_specularColor, 54),
        XSFVector3fDescriptor::Field("NormalMapMultA", &C::m_normalMapMultA, 55),
        XSFVector3fDescriptor::Field("NormalMapMultB", &C::m_normalMapMultB, 56),
        XSFVector3fDescriptor::Field("VertexNormalMult", &C::m_vertexNormalMult, 57),
        XSFVector3fDescriptor::Field("FinalNormalMult", &C::m_finalNormalMult, 58),
        XSFFloat32Descriptor::Field("SpecularExp", &C::m_specularExp, 59),
        XSFFloat32Descriptor::Field("SpecularMult", &C::m_specularMult, 60),
        XSFFloat32Descriptor::Field("Reflectivity", &C::m_reflectivity, 61),
        XSFFloat32Descriptor::Field("WaterLevel", &C::m_waterLevel, 62),
        XSFFloat32Descriptor::Field("WaterFrontLevel", &C::m_waterFrontLevel, 63),
        XSFVector2fDescriptor::Field("TileA", &C::m_tileA, 64),
        XSFVector2fDescriptor::Field("SpeedA", &C::m_speedA, 65),
        XSFVector2fDescriptor::Field("TileB", &C::m_tileB, 66),
        XSFVector2fDescriptor::Field("SpeedB", &C::m_speedB, 67),
        XSFMatrix4fDescriptor::Field("ModelMatrix", &C::m_modelMatrix, 68).Default(kXSIdentityMatrix4f),
        XSFFloat32Descriptor::Field("FogStart", &C::m_fogStart, 69),
        XSFFloat32Descriptor::Field("FogEnd", &C::m_fogEnd, 70),
        XSFVector3fDescriptor::Field("FogColor", &C::m_fogColor, 71),
        XSFVector4fDescriptor::Field("BackgroundReflectionLevels", &C::m_backgroundReflectionLevels, 72),
        XSFVector4fDescriptor::Field("BackgroundReflectionLevelsDepthNormalized",
                                     &C::m_backgroundReflectionLevelsDepthNormalized, 73),
        XSFBoolDescriptor::Field("WireframeMode", &C::m_wireframeMode, 74),
        XSFVector4fDescriptor::Field("WaveScale", &C::m_waveScale, 75),
        XSFVector4fDescriptor::Field("WaveSpeed", &C::m_waveSpeed, 76),
    };
    // The table is a static local, built on the first call and kept until the program ends, so its
    // entries stay valid after this returns. The result goes back unchanged, which lets the caller
    // see a failed registration.
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XWaterGeomSet, XGeometry, 0, RegisterWaterGeomSetFields)

void XWaterGeomSet::OnLastRelease()
{
    // The set still exists at this point, which the hook at the end of the call relies on, since
    // it is handed the set's pointer.
    FreeRuntimeBuffers();
}

// Gives back memory only: the shader slots and the look of the water, such as its colours, fog and
// wave settings, keep their values. A second call finds both arrays empty and frees nothing more,
// but the hook is told again, so it has to cope with a set it has already dropped.
void XWaterGeomSet::FreeRuntimeBuffers()
{
    m_vertexData.Free();
    m_indexData.Free();
    // Must follow both Free calls, because the hook is told that the arrays are gone. With no hook
    // set this does nothing, so the set can also be released without a renderer.
    XSNotifyRuntimeBuffersFreed(this);
}
