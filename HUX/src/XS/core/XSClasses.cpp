/*
 * Gathers the class records of the scene library into one list and copies as much of it as the
 * caller has room for. Naming a class here also has an effect at link time: the call to its
 * GetStaticClass refers to the source file that defines it, and with the class-definition macros
 * that same file holds the static registrar. When the classes come from a static library, a linker
 * takes in an object file only if something refers to it, so this list keeps such registrars in
 * the program. A new class needs both its include and an entry in the list.
 */
#include "XS/core/XSClasses.h"

#include "XS/attributes/XAlphaTest.h"
#include "XS/attributes/XAttribute.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XDrawMask.h"
#include "XS/attributes/XFillMode.h"
#include "XS/attributes/XIgnoreVertexAlpha.h"
#include "XS/attributes/XLightingEnable.h"
#include "XS/attributes/XMaterial.h"
#include "XS/attributes/XPerPixelAlphaBlend.h"
#include "XS/attributes/XPolygonOffset.h"
#include "XS/attributes/XShadeMode.h"
#include "XS/attributes/XStencilTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/effects/XBloomShape.h"
#include "XS/effects/XBlurEffect.h"
#include "XS/effects/XFocusBlurShape.h"
#include "XS/effects/XRenderCopy.h"
#include "XS/effects/XRenderSetTarget.h"
#include "XS/effects/XSceneCamera.h"
#include "XS/environment/XCloudShader.h"
#include "XS/environment/XCubeTextureMap.h"
#include "XS/environment/XEnvironmentMapShader.h"
#include "XS/environment/XFog.h"
#include "XS/environment/XTextureSpherical.h"
#include "XS/environment/XWaterShader.h"
#include "XS/exportdata/XExportAttribute.h"
#include "XS/exportdata/XExportAttributeBool.h"
#include "XS/exportdata/XExportAttributeFloat.h"
#include "XS/exportdata/XExportAttributeInt.h"
#include "XS/exportdata/XExportAttributeString.h"
#include "XS/exportdata/XHuxInfoNode.h"
#include "XS/exportdata/XPfxEffectBase.h"
#include "XS/exportdata/XPfxEmitterBase.h"
#include "XS/exportdata/XPfxModuleBase.h"
#include "XS/gamegeometry/XDRBloodSet.h"
#include "XS/gamegeometry/XDRLightOverdrawSet.h"
#include "XS/gamegeometry/XDRLightSet.h"
#include "XS/gamegeometry/XDamageGeomSet.h"
#include "XS/gamegeometry/XGirderGeomSet.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"
#include "XS/gamegeometry/XWaterGeomSet.h"
#include "XS/geometry/XFullScreenQuad.h"
#include "XS/geometry/XGeoSet.h"
#include "XS/geometry/XGeometry.h"
#include "XS/geometry/XIndexedGeoSet.h"
#include "XS/geometry/XIndexedLineSet.h"
#include "XS/geometry/XIndexedLineStripSet.h"
#include "XS/geometry/XIndexedQuadSet.h"
#include "XS/geometry/XIndexedTriangleFanSet.h"
#include "XS/geometry/XIndexedTriangleSet.h"
#include "XS/geometry/XIndexedTriangleStripSet.h"
#include "XS/geometry/XInterleavedGeoSet.h"
#include "XS/geometry/XLineSet.h"
#include "XS/geometry/XLineStipple.h"
#include "XS/geometry/XLineStripSet.h"
#include "XS/geometry/XLineWidth.h"
#include "XS/geometry/XParticleSet.h"
#include "XS/geometry/XQuadSet.h"
#include "XS/geometry/XScreenText.h"
#include "XS/geometry/XSlGeoSet.h"
#include "XS/geometry/XTriangleFanSet.h"
#include "XS/geometry/XTriangleSet.h"
#include "XS/geometry/XTriangleStripSet.h"
#include "XS/images/XImage.h"
#include "XS/images/XImage3D.h"
#include "XS/images/XPalette.h"
#include "XS/indexsets/XIndexArray.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/indexsets/XIndexSet8.h"
#include "XS/indexsets/XMultiIndexSet.h"
#include "XS/leveldata/XBoundBoxGroup.h"
#include "XS/leveldata/XBox2D.h"
#include "XS/leveldata/XBox2DCircle.h"
#include "XS/leveldata/XCollisionData.h"
#include "XS/leveldata/XCollisionGeometry.h"
#include "XS/leveldata/XDetailObjectsData.h"
#include "XS/leveldata/XFortsExportedData.h"
#include "XS/leveldata/XLightGrid.h"
#include "XS/leveldata/XPathFinderData.h"
#include "XS/leveldata/XPositionData.h"
#include "XS/leveldata/XRegionData.h"
#include "XS/leveldata/XSceneryEffectData.h"
#include "XS/leveldata/XTreeCullNode.h"
#include "XS/leveldata/XTriggerBox.h"
#include "XS/leveldata/XVisibilityData.h"
#include "XS/leveldata/XVisibilityDataItem.h"
#include "XS/lights/XD3dSpotLight.h"
#include "XS/lights/XDirectionalLight.h"
#include "XS/lights/XLight.h"
#include "XS/lights/XLightScope.h"
#include "XS/lights/XOglShadowSpotLight.h"
#include "XS/lights/XOglSpotLight.h"
#include "XS/lights/XPointLight.h"
#include "XS/lights/XPsLight.h"
#include "XS/lights/XSpotLight.h"
#include "XS/nodes/XConstantBuffer.h"
#include "XS/nodes/XCore.h"
#include "XS/nodes/XData.h"
#include "XS/nodes/XDataFloat.h"
#include "XS/nodes/XDataMatrix4f.h"
#include "XS/nodes/XDataMatrixHandles.h"
#include "XS/nodes/XDataVector4f.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XInteriorNode.h"
#include "XS/nodes/XNamedAttribute.h"
#include "XS/nodes/XNode.h"
#include "XS/nodes/XParameterChunk.h"
#include "XS/nodes/XRenderCanvas.h"
#include "XS/nodes/XSceneFunc.h"
#include "XS/nodes/XShape.h"
#include "XS/nodes/XSkeletonRoot.h"
#include "XS/normalsets/XBinormal3bSet.h"
#include "XS/normalsets/XBinormal3fSet.h"
#include "XS/normalsets/XBinormal3sSet.h"
#include "XS/normalsets/XBinormal4bSet.h"
#include "XS/normalsets/XBinormal4fSet.h"
#include "XS/normalsets/XBinormalSet.h"
#include "XS/normalsets/XNormal3bSet.h"
#include "XS/normalsets/XNormal3fSet.h"
#include "XS/normalsets/XNormal3sSet.h"
#include "XS/normalsets/XNormal3sSet_1uScale.h"
#include "XS/normalsets/XNormal4bSet.h"
#include "XS/normalsets/XNormal4fSet.h"
#include "XS/normalsets/XNormalSet.h"
#include "XS/normalsets/XTangent3bSet.h"
#include "XS/normalsets/XTangent3fSet.h"
#include "XS/normalsets/XTangent3sSet.h"
#include "XS/normalsets/XTangent4bSet.h"
#include "XS/normalsets/XTangent4fSet.h"
#include "XS/normalsets/XTangentSet.h"
#include "XS/progeometry/XPsGeoBatch.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsMultiGeoSet.h"
#include "XS/progeometry/XPsMultiShape.h"
#include "XS/progeometry/XPsMultiTexFont.h"
#include "XS/progeometry/XPsMultiTexFontPage.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsSkinShape.h"
#include "XS/progeometry/XPsTexFont.h"
#include "XS/progeometry/XPsVertexDataSet.h"
#include "XS/programs/XPSShaderSource.h"
#include "XS/programs/XPsExportProg.h"
#include "XS/programs/XPsFragProg.h"
#include "XS/programs/XPsGeoProg.h"
#include "XS/programs/XPsPreCompiledExportProg.h"
#include "XS/programs/XPsPreCompiledFragProg.h"
#include "XS/programs/XPsPreCompiledGeoProg.h"
#include "XS/programs/XPsPreCompiledProg.h"
#include "XS/programs/XPsPreCompiledSkinnedVertProg.h"
#include "XS/programs/XPsPreCompiledVertProg.h"
#include "XS/programs/XPsProg.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/programs/XPsSkinnedVertProg.h"
#include "XS/programs/XPsVertProg.h"
#include "XS/programs/XShaderProgLibraryFolder.h"
#include "XS/programs/XShaderProgLibraryReference.h"
#include "XS/selectors/XBinModifier.h"
#include "XS/selectors/XBinSelector.h"
#include "XS/selectors/XChildSelector.h"
#include "XS/selectors/XContainerSelector.h"
#include "XS/selectors/XDetail.h"
#include "XS/selectors/XDetailSwitch.h"
#include "XS/selectors/XDisplayList.h"
#include "XS/selectors/XExternalReference.h"
#include "XS/selectors/XPlatformSelector.h"
#include "XS/selectors/XProxy.h"
#include "XS/selectors/XSwitch.h"
#include "XS/selectors/XTraversalMask.h"
#include "XS/selectors/XUnfilteredDisplayList.h"
#include "XS/shaderinstances/XPsProxyTexture.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/shaderinstances/XPsTextureReferenceSet.h"
#include "XS/shaderlibrary/XPsShaderLibraryRedirect.h"
#include "XS/shaderlibrary/XPsShaderLibraryShader.h"
#include "XS/shaderlibrary/XShaderLibraryFolder.h"
#include "XS/shaderlibrary/XShaderLibraryNode.h"
#include "XS/shaderlibrary/XShaderLibraryRedirect.h"
#include "XS/shaderlibrary/XShaderLibraryShader.h"
#include "XS/shaders/XLightmapShader.h"
#include "XS/shaders/XMultiShader.h"
#include "XS/shaders/XMultiTexFont.h"
#include "XS/shaders/XMultiTexFontPage.h"
#include "XS/shaders/XMultiTexShader.h"
#include "XS/shaders/XShader.h"
#include "XS/shaders/XSimpleShader.h"
#include "XS/shaders/XSlCgProg.h"
#include "XS/shaders/XSlFragProg.h"
#include "XS/shaders/XSlGeomProg.h"
#include "XS/shaders/XSlProg.h"
#include "XS/shaders/XSlShader.h"
#include "XS/shaders/XSlShaderInstance.h"
#include "XS/shaders/XSlSkinnedVertProg.h"
#include "XS/shaders/XSlVertProg.h"
#include "XS/shaders/XStringTable.h"
#include "XS/shaders/XTexFont.h"
#include "XS/skinning/XBone.h"
#include "XS/skinning/XNgcSkinCoordSet.h"
#include "XS/skinning/XPS2SkinnedTriSet.h"
#include "XS/skinning/XPS2SkinnedTriStripSet.h"
#include "XS/skinning/XPaletteWeightSet.h"
#include "XS/skinning/XSkeleton.h"
#include "XS/skinning/XSkin.h"
#include "XS/skinning/XSkinShape.h"
#include "XS/skinning/XWeightSet.h"
#include "XS/sprites/XBillboardSpriteSet.h"
#include "XS/sprites/XDepthSpriteSet.h"
#include "XS/sprites/XMultiPageSpriteSet.h"
#include "XS/sprites/XPlaneAlignedSpriteSet.h"
#include "XS/sprites/XSpriteSet.h"
#include "XS/textures/XGenericTextureGen.h"
#include "XS/textures/XMultiTextureStage.h"
#include "XS/textures/XOglTextureMap.h"
#include "XS/textures/XSLCubeTexture.h"
#include "XS/textures/XScreenCopy.h"
#include "XS/textures/XSlProxyTexture.h"
#include "XS/textures/XSlShadowMap.h"
#include "XS/textures/XSlTextureMap.h"
#include "XS/textures/XTextureGen.h"
#include "XS/textures/XTextureMap.h"
#include "XS/textures/XTextureMatrix.h"
#include "XS/textures/XTexturePlacement2D.h"
#include "XS/textures/XTexturePlacement2DParameters.h"
#include "XS/textures/XTextureStage.h"
#include "XS/transforms/XFullPivotTransform.h"
#include "XS/transforms/XJointTransform.h"
#include "XS/transforms/XMatrix.h"
#include "XS/transforms/XMatrixEntry.h"
#include "XS/transforms/XPivotTransform.h"
#include "XS/transforms/XProjectionMatrixEntry.h"
#include "XS/transforms/XQuatTransform.h"
#include "XS/transforms/XTransform.h"
#include "XS/transforms/XViewMatrixEntry.h"
#include "XS/transforms/XViewPlaneAlignTransform.h"
#include "XS/uniforms/XUniform.h"
#include "XS/uniforms/XUniformDRMarker.h"
#include "XS/uniforms/XUniformFloat.h"
#include "XS/uniforms/XUniformGameTime.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformLightData.h"
#include "XS/uniforms/XUniformMatrix4f.h"
#include "XS/uniforms/XUniformMatrixArray.h"
#include "XS/uniforms/XUniformProxy.h"
#include "XS/uniforms/XUniformShadowMatrix.h"
#include "XS/uniforms/XUniformTextureSize.h"
#include "XS/uniforms/XUniformTime.h"
#include "XS/uniforms/XUniformVector2f.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "XS/uniforms/XUniformViewMatrix.h"
#include "XS/uniforms/XUniformViewMatrixInverse.h"
#include "XS/uniforms/XUniformWorldSpaceDims.h"
#include "XS/uniforms/XUniformWorldViewMatrix.h"
#include "XS/uniforms/XUniformWorldViewProjectionMatrix.h"
#include "XS/vertexsets/XColor4444Set.h"
#include "XS/vertexsets/XColor4fSet.h"
#include "XS/vertexsets/XColor4ubSet.h"
#include "XS/vertexsets/XColorSet.h"
#include "XS/vertexsets/XConstColorSet.h"
#include "XS/vertexsets/XCoord3fSet.h"
#include "XS/vertexsets/XCoord3psSet.h"
#include "XS/vertexsets/XCoord3sSet.h"
#include "XS/vertexsets/XCoord3sSet_1uScale.h"
#include "XS/vertexsets/XCoord3sSet_4fScale.h"
#include "XS/vertexsets/XCoord4fSet.h"
#include "XS/vertexsets/XCoord4psSet.h"
#include "XS/vertexsets/XCoord4sSet.h"
#include "XS/vertexsets/XCoordSet.h"
#include "XS/vertexsets/XMultiTexCoordSet.h"
#include "XS/vertexsets/XTexCoord2fSet.h"
#include "XS/vertexsets/XTexCoord2sSet.h"
#include "XS/vertexsets/XTexCoord3fSet.h"
#include "XS/vertexsets/XTexCoord4sSet.h"
#include "XS/vertexsets/XTexCoordSet.h"
#include "XS/vertexsets/XVertexDataSet.h"

// Works as a count query and as a copy. With null records nothing is written and the capacity is
// ignored, so a caller can ask for the count, allocate that many pointers and call again. With a
// buffer, capacity is its size in pointers, not bytes, and must not exceed the real size, since it
// is the only bound the function has on the caller's memory. The pointers written carry no
// ownership: nothing is allocated or reference-counted here, and a record defined by the class
// macros is a static object that the caller must not free.
uint32_t XSLinkClasses(HuxClass** records, uint32_t capacity)
{
    // The array is local and not static, so it is filled again on each call, even when only the
    // count is wanted. Its order is the order of the output: XNode is at index 0 and
    // XConstantBuffer at index 9, and an entry inserted between them moves the later ones up by
    // one. The order does not express derivation, because the class macros pass the parent's
    // record to the constructor directly. They also make GetStaticClass return just the address of
    // a file-level record, so that call does not depend on the class being registered first.
    HuxClass* const all[] = {
        // Core scene nodes.
        XNode::GetStaticClass(),
        XInteriorNode::GetStaticClass(),
        XGroup::GetStaticClass(),
        XSkeletonRoot::GetStaticClass(),
        XCore::GetStaticClass(),
        XShape::GetStaticClass(),
        XParameterChunk::GetStaticClass(),
        XSceneFunc::GetStaticClass(),
        XRenderCanvas::GetStaticClass(),
        XConstantBuffer::GetStaticClass(),
        XData::GetStaticClass(),
        XDataFloat::GetStaticClass(),
        XDataVector4f::GetStaticClass(),
        XDataMatrix4f::GetStaticClass(),
        XDataMatrixHandles::GetStaticClass(),
        XNamedAttribute::GetStaticClass(),
        // Transforms and matrix entries.
        XMatrix::GetStaticClass(),
        XQuatTransform::GetStaticClass(),
        XTransform::GetStaticClass(),
        XPivotTransform::GetStaticClass(),
        XFullPivotTransform::GetStaticClass(),
        XJointTransform::GetStaticClass(),
        XViewPlaneAlignTransform::GetStaticClass(),
        XMatrixEntry::GetStaticClass(),
        XProjectionMatrixEntry::GetStaticClass(),
        XViewMatrixEntry::GetStaticClass(),
        // Vertex-data sets.
        XVertexDataSet::GetStaticClass(),
        XCoordSet::GetStaticClass(),
        XNormalSet::GetStaticClass(),
        XBinormalSet::GetStaticClass(),
        XTangentSet::GetStaticClass(),
        XColorSet::GetStaticClass(),
        XTexCoordSet::GetStaticClass(),
        XCoord3fSet::GetStaticClass(),
        XCoord4fSet::GetStaticClass(),
        XCoord3sSet::GetStaticClass(),
        XCoord3psSet::GetStaticClass(),
        XCoord3sSet_4fScale::GetStaticClass(),
        XCoord3sSet_1uScale::GetStaticClass(),
        XCoord4sSet::GetStaticClass(),
        XCoord4psSet::GetStaticClass(),
        XNormal3fSet::GetStaticClass(),
        XNormal3sSet::GetStaticClass(),
        XNormal3sSet_1uScale::GetStaticClass(),
        XNormal3bSet::GetStaticClass(),
        XNormal4fSet::GetStaticClass(),
        XNormal4bSet::GetStaticClass(),
        XBinormal3fSet::GetStaticClass(),
        XBinormal3sSet::GetStaticClass(),
        XBinormal3bSet::GetStaticClass(),
        XBinormal4fSet::GetStaticClass(),
        XBinormal4bSet::GetStaticClass(),
        XTangent3fSet::GetStaticClass(),
        XTangent3sSet::GetStaticClass(),
        XTangent3bSet::GetStaticClass(),
        XTangent4fSet::GetStaticClass(),
        XTangent4bSet::GetStaticClass(),
        XColor4fSet::GetStaticClass(),
        XColor4ubSet::GetStaticClass(),
        XColor4444Set::GetStaticClass(),
        XConstColorSet::GetStaticClass(),
        XTexCoord2fSet::GetStaticClass(),
        XTexCoord3fSet::GetStaticClass(),
        XTexCoord2sSet::GetStaticClass(),
        XTexCoord4sSet::GetStaticClass(),
        XMultiTexCoordSet::GetStaticClass(),
        // Index sets.
        XIndexArray::GetStaticClass(),
        XIndexSet::GetStaticClass(),
        XIndexSet8::GetStaticClass(),
        XMultiIndexSet::GetStaticClass(),
        // Shader programs and the program library.
        XPSShaderSource::GetStaticClass(),
        XPsProg::GetStaticClass(),
        XPsVertProg::GetStaticClass(),
        XPsSkinnedVertProg::GetStaticClass(),
        XPsFragProg::GetStaticClass(),
        XPsExportProg::GetStaticClass(),
        XPsGeoProg::GetStaticClass(),
        XPsPreCompiledProg::GetStaticClass(),
        XPsPreCompiledVertProg::GetStaticClass(),
        XPsPreCompiledSkinnedVertProg::GetStaticClass(),
        XPsPreCompiledFragProg::GetStaticClass(),
        XPsPreCompiledExportProg::GetStaticClass(),
        XPsPreCompiledGeoProg::GetStaticClass(),
        XPsProgReference::GetStaticClass(),
        XShaderProgLibraryReference::GetStaticClass(),
        XShaderProgLibraryFolder::GetStaticClass(),
        // Uniforms.
        XUniform::GetStaticClass(),
        XUniformWorldViewMatrix::GetStaticClass(),
        XUniformWorldViewProjectionMatrix::GetStaticClass(),
        XUniformViewMatrix::GetStaticClass(),
        XUniformViewMatrixInverse::GetStaticClass(),
        XUniformTime::GetStaticClass(),
        XUniformGameTime::GetStaticClass(),
        XUniformWorldSpaceDims::GetStaticClass(),
        XUniformDRMarker::GetStaticClass(),
        XUniformMatrixArray::GetStaticClass(),
        XUniformFloat::GetStaticClass(),
        XUniformVector2f::GetStaticClass(),
        XUniformVector4f::GetStaticClass(),
        XUniformMatrix4f::GetStaticClass(),
        XUniformShadowMatrix::GetStaticClass(),
        XUniformTextureSize::GetStaticClass(),
        XUniformLightData::GetStaticClass(),
        XUniformProxy::GetStaticClass(),
        XUniformInstance::GetStaticClass(),
        // Geometry and geometry sets.
        XGeometry::GetStaticClass(),
        XFullScreenQuad::GetStaticClass(),
        XParticleSet::GetStaticClass(),
        XScreenText::GetStaticClass(),
        XSlGeoSet::GetStaticClass(),
        XGeoSet::GetStaticClass(),
        XTriangleSet::GetStaticClass(),
        XQuadSet::GetStaticClass(),
        XLineSet::GetStaticClass(),
        XTriangleStripSet::GetStaticClass(),
        XTriangleFanSet::GetStaticClass(),
        XLineStripSet::GetStaticClass(),
        XInterleavedGeoSet::GetStaticClass(),
        XIndexedGeoSet::GetStaticClass(),
        XIndexedTriangleSet::GetStaticClass(),
        XIndexedQuadSet::GetStaticClass(),
        XIndexedLineSet::GetStaticClass(),
        XIndexedTriangleStripSet::GetStaticClass(),
        XIndexedTriangleFanSet::GetStaticClass(),
        XIndexedLineStripSet::GetStaticClass(),
        // Skinning.
        XSkin::GetStaticClass(),
        XSkinShape::GetStaticClass(),
        XBone::GetStaticClass(),
        XSkeleton::GetStaticClass(),
        XNgcSkinCoordSet::GetStaticClass(),
        XWeightSet::GetStaticClass(),
        XPaletteWeightSet::GetStaticClass(),
        XPS2SkinnedTriSet::GetStaticClass(),
        XPS2SkinnedTriStripSet::GetStaticClass(),
        // Shaders, fonts and string tables.
        XShader::GetStaticClass(),
        XSimpleShader::GetStaticClass(),
        XLightmapShader::GetStaticClass(),
        XMultiShader::GetStaticClass(),
        XMultiTexShader::GetStaticClass(),
        XTexFont::GetStaticClass(),
        XMultiTexFontPage::GetStaticClass(),
        XMultiTexFont::GetStaticClass(),
        XSlProg::GetStaticClass(),
        XSlVertProg::GetStaticClass(),
        XSlSkinnedVertProg::GetStaticClass(),
        XSlFragProg::GetStaticClass(),
        XSlGeomProg::GetStaticClass(),
        XSlCgProg::GetStaticClass(),
        XSlShader::GetStaticClass(),
        XSlShaderInstance::GetStaticClass(),
        XStringTable::GetStaticClass(),
        // Lights.
        XLight::GetStaticClass(),
        XDirectionalLight::GetStaticClass(),
        XPointLight::GetStaticClass(),
        XSpotLight::GetStaticClass(),
        XOglSpotLight::GetStaticClass(),
        XOglShadowSpotLight::GetStaticClass(),
        XD3dSpotLight::GetStaticClass(),
        XPsLight::GetStaticClass(),
        XLightScope::GetStaticClass(),
        // Images and palettes.
        XImage::GetStaticClass(),
        XImage3D::GetStaticClass(),
        XPalette::GetStaticClass(),
        // Render-state attributes.
        XAttribute::GetStaticClass(),
        XMaterial::GetStaticClass(),
        XAlphaTest::GetStaticClass(),
        XPerPixelAlphaBlend::GetStaticClass(),
        XIgnoreVertexAlpha::GetStaticClass(),
        XDrawMask::GetStaticClass(),
        XStencilTest::GetStaticClass(),
        XZBufferWriteEnable::GetStaticClass(),
        XDepthTest::GetStaticClass(),
        XShadeMode::GetStaticClass(),
        XCullFace::GetStaticClass(),
        XFillMode::GetStaticClass(),
        XLightingEnable::GetStaticClass(),
        XPolygonOffset::GetStaticClass(),
        XBlendModeGL::GetStaticClass(),
        // Line attributes.
        XLineWidth::GetStaticClass(),
        XLineStipple::GetStaticClass(),
        // Texture stages, maps and generators.
        XTextureStage::GetStaticClass(),
        XTextureMap::GetStaticClass(),
        XOglTextureMap::GetStaticClass(),
        XSlTextureMap::GetStaticClass(),
        XSlShadowMap::GetStaticClass(),
        XSlProxyTexture::GetStaticClass(),
        XSLCubeTexture::GetStaticClass(),
        XScreenCopy::GetStaticClass(),
        XTextureGen::GetStaticClass(),
        XTextureMatrix::GetStaticClass(),
        XGenericTextureGen::GetStaticClass(),
        XTexturePlacement2D::GetStaticClass(),
        XTexturePlacement2DParameters::GetStaticClass(),
        XMultiTextureStage::GetStaticClass(),
        // Game geometry sets.
        XDRLightSet::GetStaticClass(),
        XDRLightOverdrawSet::GetStaticClass(),
        XDRBloodSet::GetStaticClass(),
        XLandscapeGeomSet::GetStaticClass(),
        XDamageGeomSet::GetStaticClass(),
        XWaterGeomSet::GetStaticClass(),
        XGirderGeomSet::GetStaticClass(),
        // Exported level data.
        XTreeCullNode::GetStaticClass(),
        XPathFinderData::GetStaticClass(),
        XCollisionGeometry::GetStaticClass(),
        XCollisionData::GetStaticClass(),
        XBoundBoxGroup::GetStaticClass(),
        XRegionData::GetStaticClass(),
        XVisibilityDataItem::GetStaticClass(),
        XVisibilityData::GetStaticClass(),
        XPositionData::GetStaticClass(),
        XLightGrid::GetStaticClass(),
        XSceneryEffectData::GetStaticClass(),
        XFortsExportedData::GetStaticClass(),
        XDetailObjectsData::GetStaticClass(),
        XTriggerBox::GetStaticClass(),
        XBox2D::GetStaticClass(),
        XBox2DCircle::GetStaticClass(),
        // Switches, selectors and structural nodes.
        XSwitch::GetStaticClass(),
        XChildSelector::GetStaticClass(),
        XTraversalMask::GetStaticClass(),
        XDetail::GetStaticClass(),
        XDetailSwitch::GetStaticClass(),
        XDisplayList::GetStaticClass(),
        XUnfilteredDisplayList::GetStaticClass(),
        XBinSelector::GetStaticClass(),
        XBinModifier::GetStaticClass(),
        XPlatformSelector::GetStaticClass(),
        XContainerSelector::GetStaticClass(),
        XProxy::GetStaticClass(),
        XExternalReference::GetStaticClass(),
        // Render-target and effect nodes.
        XRenderCopy::GetStaticClass(),
        XRenderSetTarget::GetStaticClass(),
        XBlurEffect::GetStaticClass(),
        XFocusBlurShape::GetStaticClass(),
        XBloomShape::GetStaticClass(),
        XSceneCamera::GetStaticClass(),
        // Sprite sets.
        XSpriteSet::GetStaticClass(),
        XBillboardSpriteSet::GetStaticClass(),
        XPlaneAlignedSpriteSet::GetStaticClass(),
        XDepthSpriteSet::GetStaticClass(),
        XMultiPageSpriteSet::GetStaticClass(),
        // Export attributes, info node and particle-effect bases.
        XExportAttribute::GetStaticClass(),
        XExportAttributeInt::GetStaticClass(),
        XExportAttributeBool::GetStaticClass(),
        XExportAttributeString::GetStaticClass(),
        XExportAttributeFloat::GetStaticClass(),
        XHuxInfoNode::GetStaticClass(),
        XPfxModuleBase::GetStaticClass(),
        XPfxEmitterBase::GetStaticClass(),
        XPfxEffectBase::GetStaticClass(),
        // Shader library.
        XShaderLibraryNode::GetStaticClass(),
        XShaderLibraryShader::GetStaticClass(),
        XShaderLibraryRedirect::GetStaticClass(),
        XPsShaderLibraryShader::GetStaticClass(),
        XPsShaderLibraryRedirect::GetStaticClass(),
        XShaderLibraryFolder::GetStaticClass(),
        // Environment shaders.
        XWaterShader::GetStaticClass(),
        XCloudShader::GetStaticClass(),
        XEnvironmentMapShader::GetStaticClass(),
        XFog::GetStaticClass(),
        XCubeTextureMap::GetStaticClass(),
        XTextureSpherical::GetStaticClass(),
        // Programmable shaders: texture references, prototypes and instances.
        XPsTextureReference::GetStaticClass(),
        XPsProxyTexture::GetStaticClass(),
        XPsTextureReferenceSet::GetStaticClass(),
        XPsShaderPrototype::GetStaticClass(),
        XPsShaderInstance::GetStaticClass(),
        // Programmable geometry, shapes, fonts and particle sets.
        XPsVertexDataSet::GetStaticClass(),
        XPsGeoSet::GetStaticClass(),
        XPsMultiGeoSet::GetStaticClass(),
        XPsShape::GetStaticClass(),
        XPsSkinShape::GetStaticClass(),
        XPsGeoBatch::GetStaticClass(),
        XPsMultiShape::GetStaticClass(),
        XPsTexFont::GetStaticClass(),
        XPsMultiTexFontPage::GetStaticClass(),
        XPsMultiTexFont::GetStaticClass(),
        XPsParticleSet::GetStaticClass(),
    };
    // The count comes from the array itself, so adding or removing an entry needs no separate
    // constant to be changed. The division turns bytes into entries: with 8-byte pointers, three
    // entries would take 24 bytes and give 24 / 8 = 3. It works only while the list is a real
    // array in this scope; on a pointer the same expression would measure the pointer instead.
    const uint32_t count = static_cast<uint32_t>(sizeof(all) / sizeof(all[0]));
    // Both limits are needed: the count stops reads past the list, and the capacity stops writes
    // past the caller's buffer. With capacity 3 the loop writes XNode, XInteriorNode and XGroup to
    // indexes 0 to 2 and ends when i reaches 3. With capacity 0, or with null records, it ends
    // before the first write. If the buffer is larger than the list, the entries after the last
    // record keep their old contents; no null terminator is added, so the caller has to rely on
    // the returned count.
    for (uint32_t i = 0; records != nullptr && i < count && i < capacity; ++i)
        records[i] = all[i];
    // This is the full length of the list, not the number of records copied. A caller that passed
    // a buffer must compare it with the capacity: a larger result means the list was cut short,
    // and only the first capacity entries may be read. With capacity 10, for instance, ten records
    // are written but the result is still the whole count, so using it as a loop limit over that
    // buffer would run past its end. A short buffer is not reported in any other way.
    return count;
}
