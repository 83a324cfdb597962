// The default handlers of shaders, shader libraries, fonts, texture stages and uniforms.
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/environment/XEnvironmentMapShader.h"
#include "XS/nodes/XNamedAttribute.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/shaderlibrary/XPsShaderLibraryShader.h"
#include "XS/shaderlibrary/XShaderLibraryFolder.h"
#include "XS/shaderlibrary/XShaderLibraryShader.h"
#include "XS/shaders/XMultiShader.h"
#include "XS/shaders/XMultiTexFont.h"
#include "XS/shaders/XMultiTexFontPage.h"
#include "XS/shaders/XMultiTexShader.h"
#include "XS/shaders/XSimpleShader.h"
#include "XS/shaders/XSlShaderInstance.h"
#include "XS/textures/XMultiTextureStage.h"
#include "XS/textures/XTextureMap.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformProxy.h"

namespace
{
// Visits one part after another, answering the first failure (0 when none fails).
HRESULT VisitInTurn(XActionBase* action, IXSerializable* first, IXSerializable* second)
{
    // A null first part answers 0 from XSVisit, so the second part is still visited; only a
    // failing first part cuts it off. A positive success code of the second part comes back
    // unchanged, and the callers below turn it into S_OK.
    const HRESULT hr = XSVisit(action, first);
    return FAILED(hr) ? hr : XSVisit(action, second);
}
} // namespace

// Attributes go first, then element 0 of the texture stages alone: with three stages, stages 1 and
// 2 are not visited. A null element 0 means no stage is visited, not that the next one is tried.
HRESULT XSTraverseSimpleShader(XActionBase* action, XContainer* node)
{
    auto* shader = static_cast<XSimpleShader*>(node);
    HRESULT hr = XSVisitEach(action, shader->m_attributes);
    if (SUCCEEDED(hr))
        hr = XSVisitFirst(action, shader->m_textureStages);
    // XSVisitFirst passes on whatever the stage's handler answered, positive codes included, so
    // success is folded to S_OK here.
    return FAILED(hr) ? hr : S_OK;
}

// Only the first shader of the array is walked; an empty array or a null first element answers
// S_OK.
HRESULT XSTraverseMultiShader(XActionBase* action, XContainer* node)
{
    const HRESULT hr = XSVisitFirst(action, static_cast<XMultiShader*>(node)->m_shaders);
    return FAILED(hr) ? hr : S_OK;
}

// The order is attributes, base texture, reflection texture, and the first failure leaves the rest
// unvisited. Either texture may be null.
HRESULT XSTraverseEnvironmentMapShader(XActionBase* action, XContainer* node)
{
    auto* shader = static_cast<XEnvironmentMapShader*>(node);
    HRESULT hr = XSVisitEach(action, shader->m_attributes);
    if (SUCCEEDED(hr))
        hr = VisitInTurn(action, shader->m_baseTexture.Get(), shader->m_reflectionTexture.Get());
    return FAILED(hr) ? hr : S_OK;
}

HRESULT XSTraverseMultiTexShader(XActionBase* action, XContainer* node)
{
    auto* shader = static_cast<XMultiTexShader*>(node);
    HRESULT hr = XSVisitEach(action, shader->m_attributes);
    if (SUCCEEDED(hr))
        hr = VisitInTurn(action, shader->m_layer1.Get(), shader->m_layer2.Get());
    return FAILED(hr) ? hr : S_OK;
}

// Unlike the simple shader, every texture stage is walked here, not just the first. Each array has
// to finish without a failure before the next one starts.
HRESULT XSTraverseSlShaderInstance(XActionBase* action, XContainer* node)
{
    auto* shader = static_cast<XSlShaderInstance*>(node);
    HRESULT hr = XSVisitEach(action, shader->m_attributes);
    if (SUCCEEDED(hr))
        hr = XSVisitEach(action, shader->m_shaderAttributes);
    if (SUCCEEDED(hr))
        hr = XSVisitEach(action, shader->m_textureStages);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT XSTraverseNamedAttribute(XActionBase* action, XContainer* node)
{
    const HRESULT hr = XSVisit(action, static_cast<XNamedAttribute*>(node)->m_data);
    return FAILED(hr) ? hr : S_OK;
}

// A failing node ends the folder's walk, but the two library shader handlers below answer S_OK
// whatever their instance did, so a failure inside one of those entries does not stop its
// siblings.
HRESULT XSTraverseShaderLibraryFolder(XActionBase* action, XContainer* node)
{
    return XSVisitEach(action, static_cast<XShaderLibraryFolder*>(node)->m_nodes);
}

HRESULT XSTraverseShaderLibraryShader(XActionBase* action, XContainer* node)
{
    // The entry and its instance stay alive through the visit, whatever the handler does to
    // the library.
    HuxPtr<XContainer> entry(node);
    HuxPtr<IXSerializable> instance(static_cast<XShaderLibraryShader*>(node)->m_shaderInstance.Get());
    // The status is dropped on purpose of the return below: the entry counts as visited even when
    // its instance fails.
    XSVisit(action, instance);
    return S_OK;
}

HRESULT XSTraversePsShaderLibraryShader(XActionBase* action, XContainer* node)
{
    // The local reference keeps the instance alive if a handler replaces the field during the
    // visit. The node itself is not read after the visit.
    HuxPtr<IXSerializable> instance(static_cast<XPsShaderLibraryShader*>(node)->m_shaderInstance.Get());
    XSVisit(action, instance);
    return S_OK;
}

// A failing attribute leaves all font pages unvisited.
HRESULT XSTraverseMultiTexFont(XActionBase* action, XContainer* node)
{
    auto* font = static_cast<XMultiTexFont*>(node);
    const HRESULT hr = XSVisitEach(action, font->m_attributes);
    return FAILED(hr) ? hr : XSVisitEach(action, font->m_fontPages);
}

HRESULT XSTraverseMultiTexFontPage(XActionBase* action, XContainer* node)
{
    return XSVisit(action, static_cast<XMultiTexFontPage*>(node)->m_texture);
}

HRESULT XSTraverseTextureMap(XActionBase* action, XContainer* node)
{
    return XSVisit(action, static_cast<XTextureMap*>(node)->m_texture);
}

// Every stage is visited even after one fails, and no failure reaches the caller.
HRESULT XSTraverseMultiTextureStage(XActionBase* action, XContainer* node)
{
    XSVisitEachIgnoring(action, static_cast<XMultiTextureStage*>(node)->m_textureStages);
    return S_OK;
}

HRESULT XSTraverseTextureStage(XActionBase* action, XContainer* node)
{
    return XSVisit(action, static_cast<XTextureStage*>(node)->m_textureGen);
}

HRESULT XSTraverseUniformProxy(XActionBase* action, XContainer* node)
{
    XSVisit(action, static_cast<XUniformProxy*>(node)->m_uniform);
    return S_OK;
}

HRESULT XSTraverseUniformInstance(XActionBase* action, XContainer* node)
{
    XSVisit(action, static_cast<XUniformInstance*>(node)->m_contents);
    return S_OK;
}

HRESULT XSTraversePsShaderPrototype(XActionBase* action, XContainer* node)
{
    XSVisitEachIgnoring(action, static_cast<XPsShaderPrototype*>(node)->m_programs);
    return S_OK;
}

// Only the shader attributes decide the answer; failures under the prototype, textures or uniforms
// are ignored and the walk goes on. The node is read again after each visit, so it has to stay
// alive for the whole call.
HRESULT XSTraversePsShaderInstance(XActionBase* action, XContainer* node)
{
    auto* shader = static_cast<XPsShaderInstance*>(node);
    {
        // The inner block ends this reference before the textures are walked, so the prototype is
        // held only for its own visit.
        HuxPtr<IXSerializable> prototype(shader->m_prototype.Get());
        XSVisit(action, prototype);
    }
    XSVisitEachIgnoring(action, shader->m_textures);
    XSVisitEachIgnoring(action, shader->m_uniforms);
    return XSVisitEach(action, shader->m_shaderAttributes);
}

HRESULT XSTraversePsTextureReference(XActionBase* action, XContainer* node)
{
    return XSVisit(action, static_cast<XPsTextureReference*>(node)->m_textureMap);
}
