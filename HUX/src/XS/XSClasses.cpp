/*
 * Gathers the class records of the scene library into one list and copies them to the caller.
 * Because the list names each class directly, a program that links this function also links those
 * classes, even if nothing else in it refers to them. The work is done by a single function
 * without state of its own: it builds the list, copies as much as the caller has room for and
 * answers the full length. A class belongs here through two lines, its header above and its entry
 * in the list.
 */
#include "XS/XSClasses.h"

#include "XS/XAlphaTest.h"
#include "XS/XAttribute.h"
#include "XS/XBillboardSpriteSet.h"
#include "XS/XBinModifier.h"
#include "XS/XBinSelector.h"
#include "XS/XBinormal3bSet.h"
#include "XS/XBinormal3fSet.h"
#include "XS/XBinormal3sSet.h"
#include "XS/XBinormal4bSet.h"
#include "XS/XBinormal4fSet.h"
#include "XS/XBinormalSet.h"
#include "XS/XBlendModeGL.h"
#include "XS/XBloomShape.h"
#include "XS/XBlurEffect.h"
#include "XS/XBone.h"
#include "XS/XBoundBoxGroup.h"
#include "XS/XBox2D.h"
#include "XS/XBox2DCircle.h"
#include "XS/XChildSelector.h"
#include "XS/XCloudShader.h"
#include "XS/XCollisionData.h"
#include "XS/XCollisionGeometry.h"
#include "XS/XColor4444Set.h"
#include "XS/XColor4fSet.h"
#include "XS/XColor4ubSet.h"
#include "XS/XColorSet.h"
#include "XS/XConstColorSet.h"
#include "XS/XConstantBuffer.h"
#include "XS/XContainerSelector.h"
#include "XS/XCoord3fSet.h"
#include "XS/XCoord3psSet.h"
#include "XS/XCoord3sSet.h"
#include "XS/XCoord3sSet_1uScale.h"
#include "XS/XCoord3sSet_4fScale.h"
#include "XS/XCoord4fSet.h"
#include "XS/XCoord4psSet.h"
#include "XS/XCoord4sSet.h"
#include "XS/XCoordSet.h"
#include "XS/XCore.h"
#include "XS/XCubeTextureMap.h"
#include "XS/XCullFace.h"
#include "XS/XD3dSpotLight.h"
#include "XS/XDRBloodSet.h"
#include "XS/XDRLightOverdrawSet.h"
#include "XS/XDRLightSet.h"
#include "XS/XDamageGeomSet.h"
#include "XS/XData.h"
#include "XS/XDataFloat.h"
#include "XS/XDataMatrix4f.h"
#include "XS/XDataMatrixHandles.h"
#include "XS/XDataVector4f.h"
#include "XS/XDepthSpriteSet.h"
#include "XS/XDepthTest.h"
#include "XS/XDetail.h"
#include "XS/XDetailObjectsData.h"
#include "XS/XDetailSwitch.h"
#include "XS/XDirectionalLight.h"
#include "XS/XDisplayList.h"
#include "XS/XDrawMask.h"
#include "XS/XEnvironmentMapShader.h"
#include "XS/XExportAttribute.h"
#include "XS/XExportAttributeBool.h"
#include "XS/XExportAttributeFloat.h"
#include "XS/XExportAttributeInt.h"
#include "XS/XExportAttributeString.h"
#include "XS/XExternalReference.h"
#include "XS/XFillMode.h"
#include "XS/XFocusBlurShape.h"
#include "XS/XFog.h"
#include "XS/XFortsExportedData.h"
#include "XS/XFullPivotTransform.h"
#include "XS/XFullScreenQuad.h"
#include "XS/XGenericTextureGen.h"
#include "XS/XGeoSet.h"
#include "XS/XGeometry.h"
#include "XS/XGirderGeomSet.h"
#include "XS/XGroup.h"
#include "XS/XHuxInfoNode.h"
#include "XS/XIgnoreVertexAlpha.h"
#include "XS/XImage.h"
#include "XS/XImage3D.h"
#include "XS/XIndexArray.h"
#include "XS/XIndexSet.h"
#include "XS/XIndexSet8.h"
#include "XS/XIndexedGeoSet.h"
#include "XS/XIndexedLineSet.h"
#include "XS/XIndexedLineStripSet.h"
#include "XS/XIndexedQuadSet.h"
#include "XS/XIndexedTriangleFanSet.h"
#include "XS/XIndexedTriangleSet.h"
#include "XS/XIndexedTriangleStripSet.h"
#include "XS/XInteriorNode.h"
#include "XS/XInterleavedGeoSet.h"
#include "XS/XJointTransform.h"
#include "XS/XLandscapeGeomSet.h"
#include "XS/XLight.h"
#include "XS/XLightGrid.h"
#include "XS/XLightScope.h"
#include "XS/XLightingEnable.h"
#include "XS/XLightmapShader.h"
#include "XS/XLineSet.h"
#include "XS/XLineStipple.h"
#include "XS/XLineStripSet.h"
#include "XS/XLineWidth.h"
#include "XS/XMaterial.h"
#include "XS/XMatrix.h"
#include "XS/XMatrixEntry.h"
#include "XS/XMultiIndexSet.h"
#include "XS/XMultiPageSpriteSet.h"
#include "XS/XMultiShader.h"
#include "XS/XMultiTexCoordSet.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XMultiTexShader.h"
#include "XS/XMultiTextureStage.h"
#include "XS/XNamedAttribute.h"
#include "XS/XNgcSkinCoordSet.h"
#include "XS/XNode.h"
#include "XS/XNormal3bSet.h"
#include "XS/XNormal3fSet.h"
#include "XS/XNormal3sSet.h"
#include "XS/XNormal3sSet_1uScale.h"
#include "XS/XNormal4bSet.h"
#include "XS/XNormal4fSet.h"
#include "XS/XNormalSet.h"
#include "XS/XOglShadowSpotLight.h"
#include "XS/XOglSpotLight.h"
#include "XS/XOglTextureMap.h"
#include "XS/XPS2SkinnedTriSet.h"
#include "XS/XPS2SkinnedTriStripSet.h"
#include "XS/XPSShaderSource.h"
#include "XS/XPalette.h"
#include "XS/XPaletteWeightSet.h"
#include "XS/XParameterChunk.h"
#include "XS/XParticleSet.h"
#include "XS/XPathFinderData.h"
#include "XS/XPerPixelAlphaBlend.h"
#include "XS/XPfxEffectBase.h"
#include "XS/XPfxEmitterBase.h"
#include "XS/XPfxModuleBase.h"
#include "XS/XPivotTransform.h"
#include "XS/XPlaneAlignedSpriteSet.h"
#include "XS/XPlatformSelector.h"
#include "XS/XPointLight.h"
#include "XS/XPolygonOffset.h"
#include "XS/XPositionData.h"
#include "XS/XProjectionMatrixEntry.h"
#include "XS/XProxy.h"
#include "XS/XPsExportProg.h"
#include "XS/XPsFragProg.h"
#include "XS/XPsGeoBatch.h"
#include "XS/XPsGeoProg.h"
#include "XS/XPsGeoSet.h"
#include "XS/XPsLight.h"
#include "XS/XPsMultiGeoSet.h"
#include "XS/XPsMultiShape.h"
#include "XS/XPsMultiTexFont.h"
#include "XS/XPsMultiTexFontPage.h"
#include "XS/XPsParticleSet.h"
#include "XS/XPsPreCompiledExportProg.h"
#include "XS/XPsPreCompiledFragProg.h"
#include "XS/XPsPreCompiledGeoProg.h"
#include "XS/XPsPreCompiledProg.h"
#include "XS/XPsPreCompiledSkinnedVertProg.h"
#include "XS/XPsPreCompiledVertProg.h"
#include "XS/XPsProg.h"
#include "XS/XPsProgReference.h"
#include "XS/XPsProxyTexture.h"
#include "XS/XPsShaderInstance.h"
#include "XS/XPsShaderLibraryRedirect.h"
#include "XS/XPsShaderLibraryShader.h"
#include "XS/XPsShaderPrototype.h"
#include "XS/XPsShape.h"
#include "XS/XPsSkinShape.h"
#include "XS/XPsSkinnedVertProg.h"
#include "XS/XPsTexFont.h"
#include "XS/XPsTextureReference.h"
#include "XS/XPsTextureReferenceSet.h"
#include "XS/XPsVertProg.h"
#include "XS/XPsVertexDataSet.h"
#include "XS/XQuadSet.h"
#include "XS/XQuatTransform.h"
#include "XS/XRegionData.h"
#include "XS/XRenderCanvas.h"
#include "XS/XRenderCopy.h"
#include "XS/XRenderSetTarget.h"
#include "XS/XSLCubeTexture.h"
#include "XS/XSceneCamera.h"
#include "XS/XSceneFunc.h"
#include "XS/XSceneryEffectData.h"
#include "XS/XScreenCopy.h"
#include "XS/XScreenText.h"
#include "XS/XShadeMode.h"
#include "XS/XShader.h"
#include "XS/XShaderLibraryFolder.h"
#include "XS/XShaderLibraryNode.h"
#include "XS/XShaderLibraryRedirect.h"
#include "XS/XShaderLibraryShader.h"
#include "XS/XShaderProgLibraryFolder.h"
#include "XS/XShaderProgLibraryReference.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XSkeleton.h"
#include "XS/XSkeletonRoot.h"
#include "XS/XSkin.h"
#include "XS/XSkinShape.h"
#include "XS/XSlCgProg.h"
#include "XS/XSlFragProg.h"
#include "XS/XSlGeoSet.h"
#include "XS/XSlGeomProg.h"
#include "XS/XSlProg.h"
#include "XS/XSlProxyTexture.h"
#include "XS/XSlShader.h"
#include "XS/XSlShaderInstance.h"
#include "XS/XSlShadowMap.h"
#include "XS/XSlSkinnedVertProg.h"
#include "XS/XSlTextureMap.h"
#include "XS/XSlVertProg.h"
#include "XS/XSpotLight.h"
#include "XS/XSpriteSet.h"
#include "XS/XStencilTest.h"
#include "XS/XStringTable.h"
#include "XS/XSwitch.h"
#include "XS/XTangent3bSet.h"
#include "XS/XTangent3fSet.h"
#include "XS/XTangent3sSet.h"
#include "XS/XTangent4bSet.h"
#include "XS/XTangent4fSet.h"
#include "XS/XTangentSet.h"
#include "XS/XTexCoord2fSet.h"
#include "XS/XTexCoord2sSet.h"
#include "XS/XTexCoord3fSet.h"
#include "XS/XTexCoord4sSet.h"
#include "XS/XTexCoordSet.h"
#include "XS/XTexFont.h"
#include "XS/XTextureGen.h"
#include "XS/XTextureMap.h"
#include "XS/XTextureMatrix.h"
#include "XS/XTexturePlacement2D.h"
#include "XS/XTexturePlacement2DParameters.h"
#include "XS/XTextureSpherical.h"
#include "XS/XTextureStage.h"
#include "XS/XTransform.h"
#include "XS/XTraversalMask.h"
#include "XS/XTreeCullNode.h"
#include "XS/XTriangleFanSet.h"
#include "XS/XTriangleSet.h"
#include "XS/XTriangleStripSet.h"
#include "XS/XTriggerBox.h"
#include "XS/XUnfilteredDisplayList.h"
#include "XS/XUniform.h"
#include "XS/XUniformDRMarker.h"
#include "XS/XUniformFloat.h"
#include "XS/XUniformGameTime.h"
#include "XS/XUniformInstance.h"
#include "XS/XUniformLightData.h"
#include "XS/XUniformMatrix4f.h"
#include "XS/XUniformMatrixArray.h"
#include "XS/XUniformProxy.h"
#include "XS/XUniformShadowMatrix.h"
#include "XS/XUniformTextureSize.h"
#include "XS/XUniformTime.h"
#include "XS/XUniformVector2f.h"
#include "XS/XUniformVector4f.h"
#include "XS/XUniformViewMatrix.h"
#include "XS/XUniformViewMatrixInverse.h"
#include "XS/XUniformWorldSpaceDims.h"
#include "XS/XUniformWorldViewMatrix.h"
#include "XS/XUniformWorldViewProjectionMatrix.h"
#include "XS/XVertexDataSet.h"
#include "XS/XViewMatrixEntry.h"
#include "XS/XViewPlaneAlignTransform.h"
#include "XS/XVisibilityData.h"
#include "XS/XVisibilityDataItem.h"
#include "XS/XWaterGeomSet.h"
#include "XS/XWaterShader.h"
#include "XS/XWeightSet.h"
#include "XS/XZBufferWriteEnable.h"

// Can be called twice: first with null records to learn the number, then with an array of that
// size. The answer is the length of the whole list and not the number of records written, so a
// caller with a smaller array must compare it with its own capacity before reading. With a
// capacity of 3 the array receives XNode, XInteriorNode and XGroup, and the answer is still the
// full count. The function allocates nothing, and the caller gets only pointers to the records.
uint32_t XSLinkClasses(HuxClass** records, uint32_t capacity)
{
    // A braced list is evaluated from first to last, so the GetStaticClass calls run in the order
    // written, and they run again on each call because the array is a local one. This happens even
    // when the caller only asks for the count. A record's place in the list is its index in the
    // caller's array, so an entry put in the middle moves the later ones up by one. Nothing looks
    // for repeats: a class listed twice would be handed out and counted twice.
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
    // Taken from the array itself, so it follows the list when entries are added or removed. This
    // works because all is a real array here; for a pointer the division would give 1.
    const uint32_t count = static_cast<uint32_t>(sizeof(all) / sizeof(all[0]));
    // Three conditions end the copying: no array to write to, the end of the list, or the end of
    // the caller's array. Null records stop it before the first write, whatever the capacity says,
    // and a capacity of 0 does the same. When the capacity is larger than the list, the places
    // after the last record are left as the caller had them, so they hold nothing meaningful
    // unless the caller cleared them.
    for (uint32_t i = 0; records != nullptr && i < count && i < capacity; ++i)
        records[i] = all[i];
    // The same number comes back whether all, some or none of the records were copied.
    return count;
}
