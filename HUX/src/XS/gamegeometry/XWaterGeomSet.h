// XWaterGeomSet: the sea as the game draws it: lighting, fog, wave tiling and speeds, the
// background reflection levels and the slots of its shader program's inputs. The world layer
// fills its two run-time buffers (12-byte vertices and 32-bit indices, as bytes), which go at
// the last release; the renderer keeps its Metal objects for the set beside them.
#pragma once

#include <cstdint>

#include "XMath/XMatrixTypes.h"
#include "XMath/XVector.h"
#include "XS/core/XSIdentityMatrix.h"
#include "XS/gamegeometry/XSGeomRuntimeBuffer.h"
#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XWaterGeomSet;

class XWaterGeomSet : public XGeometry
{
public:
    static XContainerClass* GetStaticClass();

    // At the last reference the run-time buffers go first, then the object.
    void OnLastRelease() override;
    // Frees the run-time buffers (and zeroes the counts that describe them).
    void FreeRuntimeBuffers();

    XSRuntimeBuffer<uint8_t> m_vertexData;
    XSRuntimeBuffer<uint8_t> m_indexData;

    int32_t m_attribHandlePositions = -1;
    int32_t m_attribHandleUV = -1;
    int32_t m_attribHandleNormal = -1;
    uint64_t m_gpuVertexBufferHolder = 0;
    int32_t m_samplerHandleWaterNormalMap1 = -1;
    int32_t m_texHandleWaterNormalMap1 = 0;
    int32_t m_samplerHandleWaterNormalMap2 = -1;
    int32_t m_texHandleWaterNormalMap2 = 0;
    int32_t m_samplerHandleFresnel = -1;
    int32_t m_texHandleFresnel = 0;
    int32_t m_samplerHandleReflectionLand = -1;
    int32_t m_samplerHandleReflectionAmbient = -1;
    int32_t m_texHandleReflectionAmbient = -1;
    int32_t m_samplerHandleDepth = -1;
    int32_t m_texHandleDepth = 0;
    int32_t m_uniformHandleTime = -1;
    int32_t m_uniformHandleLightPos = -1;
    int32_t m_uniformHandleAmbientColor = -1;
    int32_t m_uniformHandleDiffuseColor = -1;
    int32_t m_uniformHandleSpecColor = -1;
    int32_t m_uniformHandleSpecularExp = -1;
    int32_t m_uniformHandleSpecularMult = -1;
    int32_t m_uniformHandleReflectivity = -1;
    int32_t m_uniformHandleWaterLevel = -1;
    int32_t m_uniformHandleWaterFrontLevel = -1;
    int32_t m_uniformHandleTileA = -1;
    int32_t m_uniformHandleSpeedA = -1;
    int32_t m_uniformHandleNormalMapMultA = -1;
    int32_t m_uniformHandleTileB = -1;
    int32_t m_uniformHandleSpeedB = -1;
    int32_t m_uniformHandleNormalMapMultB = -1;
    int32_t m_uniformHandleVertexNormalMult = -1;
    int32_t m_uniformHandleFinalNormalMult = -1;
    int32_t m_uniformHandleModelMatrix = -1;
    int32_t m_uniformHandleFogStart = -1;
    int32_t m_uniformHandleFogEnd = -1;
    int32_t m_uniformHandleFogColor = -1;
    int32_t m_uniformHandleBackGroundReflectionLevels = -1;
    int32_t m_uniformHandleBackGroundReflectionLevelsDepthNormalized = -1;
    int32_t m_uniformHandleWorldSpaceCameraPos = -1;
    int32_t m_uniformHandleWorld2Object = -1;
    int32_t m_uniformHandleWaveScale4 = -1;
    int32_t m_uniformHandleWaveOffset = -1;
    int32_t m_uniformHandleReflDistort = -1;
    int32_t m_uniformHandleRefrDistort = -1;
    int32_t m_uniformHandleRefrColor = -1;
    uint32_t m_numVertices = 0;
    uint32_t m_numIndices = 0;
    uint32_t m_numQuads = 0;
    XVector3f m_lightPosition = {8000.0f, 5350.0f, 0.0f};
    XVector3f m_ambientColor = {};
    XVector3f m_diffuseColor = {0.1f, 0.1f, 0.5f};
    XVector3f m_specularColor = {1.0f, 1.0f, 1.0f};
    XVector3f m_normalMapMultA = {1.0f, 1.0f, 1.0f};
    XVector3f m_normalMapMultB = {1.0f, 1.0f, 1.0f};
    XVector3f m_vertexNormalMult = {1.0f, 1.0f, 1.0f};
    XVector3f m_finalNormalMult = {1.0f, 1.0f, 1.0f};
    float m_specularExp = 16.0f;
    float m_specularMult = 16.0f;
    float m_reflectivity = 0.1f;
    float m_waterLevel = 0;
    float m_waterFrontLevel = 0;
    XVector2f m_tileA = {2.0f, 2.0f};
    XVector2f m_speedA = {0.05f, 0.05f};
    XVector2f m_tileB = {2.0f, 2.0f};
    XVector2f m_speedB = {-0.1f, 0.1f};
    XMatrix4f m_modelMatrix = kXSIdentityMatrix4f;
    float m_fogStart = 0;
    float m_fogEnd = -10000.0f;
    XVector3f m_fogColor = {0.65f, 0.65f, 0.75f};
    XVector4f m_backgroundReflectionLevels = {};
    XVector4f m_backgroundReflectionLevelsDepthNormalized = {1.0f, 1.0f, 1.0f, 1.0f};
    bool m_wireframeMode = false;
    XVector4f m_waveScale = {0.019692307f, 0.04096f, 0.0068923077f, 0.0090112f};
    XVector4f m_waveSpeed = {-1.5f, 1.0f, 1.5f, -1.0f};
    // Which water the set is: 2 behind the land, 1 in front of it, 3 an editor's; 0 unset.
    uint32_t m_layerMode = 0;

    // The renderer's: its index buffer and per-draw uniform blocks (freed when the run-time
    // buffers go), and the bump, normal, Fresnel and reflection textures it looked up (not
    // owned).
    void* m_indexBuffer = nullptr;
    // How many of its indices the draws read: those before the first drawn index that names a
    // vertex the vertex buffer lacks, worked out whenever either buffer is made.
    uint32_t m_drawableIndices = 0;
    XSDrawUniformRanges m_drawUniforms;
    void* m_bumpTexture = nullptr;
    void* m_normalTexture = nullptr;
    void* m_fresnelTexture = nullptr;
    void* m_reflectionTexture = nullptr;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XWaterGeomSet() = default;
    ~XWaterGeomSet() override = default;
};
