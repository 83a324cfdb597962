// The post-processor's two full-screen passes, built by the render scene's callbacks when the
// combine and effect resources are instanced: the combine pass puts the main canvas on the
// display; the effect pass draws the copied frame back over the main canvas through the
// effect shader, with the intensities and colours the effects write.
#include "Skurls/Render/PostProcessor.h"

#include "Skurls/Render/DeferredRenderer.h"
#include "WorldSystem/Collision/WS_GpuObjects.h"
#include "XCtr/XContainer.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/core/XSNew.h"
#include "XS/nodes/XGroup.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/uniforms/XUniformFloat.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/bitmaps/XBitmapDescriptor.h"
#include "Xrm/descriptors/IXBaseResourceDescriptor.h"

namespace
{
constexpr const char* kTag = "POST";

void AddTexture(XPsShaderInstance* shader, const char* parameter, XTextureMap* map)
{
    if (HuxPtr<XPsTextureReference> reference = WS_GpuObjects::TextureReference(parameter, map))
        WS_GpuObjects::Append(shader, XFieldOffsetOf(&XPsShaderInstance::m_textures), reference.Get());
}

// The uniform goes into the shader through a uniform instance: the draw finds a uniform's
// place in the shader's layout only through the instance that binds it, and writes nothing for
// a bare one.
template <class T> HuxPtr<T> AddUniform(XPsShaderInstance* shader, const char* name)
{
    HuxPtr<T> uniform = XSMakeByRecord<T>();
    HuxPtr<XUniformInstance> bound = XSMakeByRecord<XUniformInstance>();
    if (!uniform || !bound)
        return HuxPtr<T>();
    uniform->m_name = name;
    bound->SetContents(uniform.Get());
    WS_GpuObjects::Append(shader, XFieldOffsetOf(&XPsShaderInstance::m_uniforms), bound.Get());
    return uniform;
}

// The render target of a surface, its pass's canvas made first: a canvas is otherwise made
// when its pass first draws, after the passes that sample it are built.
XTextureMap* PreparedSurface(const char* surface, const char* passName)
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    SceneScript* script = renderer != nullptr ? renderer->GetSceneScript() : nullptr;
    if (ScenePass* pass = script != nullptr ? script->FindPass(passName) : nullptr)
        renderer->PrepareCanvas(pass);
    return WS_GpuObjects::FindSurface(surface);
}

// The image of the bitmap named "Vignette", or null while no bundle holds one.
XTextureMap* VignetteTexture()
{
    IXBaseResourceDescriptor* found = FindGraphicalResource("Vignette");
    auto* bitmap = dynamic_cast<XBitmapDescriptor*>(found);
    return bitmap != nullptr ? bitmap->GetTextureMap() : nullptr;
}
} // namespace

HRESULT PostProcessor::CreateCombineGeometry(IXResourceInstance* instance)
{
    PostProcessor* post = GetInstance();
    FullScreenPass& pass = post->m_combinePass;
    if (pass.IsBuilt())
        return S_OK;
    if (!DeferredRenderer::BuildFullScreenPass(WS_GpuObjects::RootGroup(instance), &pass, "Full-screen combination",
                                               "RenderFinalPass", "Root.System.FinalPassV.Vert",
                                               "Root.System.FinalPassF.Frag", false, false, kTag))
        return E_FAIL;
    AddTexture(pass.shader.Get(), "sLand", PreparedSurface(kMainColour, "BackgroundPass"));
    return S_OK;
}

HRESULT PostProcessor::CreateEffectsGeometry(IXResourceInstance* instance)
{
    PostProcessor* post = GetInstance();
    FullScreenPass& pass = post->m_effectsPass;
    if (pass.IsBuilt())
        return S_OK;
    if (!DeferredRenderer::BuildFullScreenPass(WS_GpuObjects::RootGroup(instance), &pass, "Screen effects",
                                               "PP_Sepia", "Root.Effects.PP_SepiaV.Vert",
                                               "Root.Effects.PP_SepiaF.Frag", false, false, kTag))
        return E_FAIL;
    XPsShaderInstance* shader = pass.shader.Get();
    post->m_pEffectMode = AddUniform<XUniformVector4f>(shader, "fEffectMode");
    post->m_sepia.SetUniform(AddUniform<XUniformVector4f>(shader, "fSepiaColour").Get());
    post->m_tint.SetUniform(AddUniform<XUniformVector4f>(shader, "fTintColour").Get());
    post->m_vignette.SetUniform(AddUniform<XUniformFloat>(shader, "fVignetteAlpha").Get());
    // The cached intensities go out again to the new mode vector.
    for (float& mode : post->m_modes)
        mode = -1.0f;
    AddTexture(shader, "sScreen", PreparedSurface(kScreenCopy, "EffectsCopyPass"));
    AddTexture(shader, "sVignette", VignetteTexture());
    return S_OK;
}
