/*
 * Builds a layer's scene graph, root over group with a light scope as the group's core, and
 * manages what hangs on it. A name set here reaches the hash that layer searches use and the
 * group's own name. The light methods reach the scope through GetLightScope each time and change
 * its array through the container's field functions, so they do nothing when the graph could not
 * be built.
 */
#include "XRender/scenescript/SceneLayer.h"

#include "XRender/XRenderMake.h"
#include "XS/actions/camera/XCamera.h"
#include "XRender/scenescript/SceneNameHash.h"
#include "XRender/scenescript/ScenePass.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XInteriorNode.h"
#include "XS/lights/XLightScope.h"

SceneLayer::SceneLayer()
{
    m_pRoot = XRenderMakeContainer<XInteriorNode>();
    m_pGroup = XRenderMakeContainer<XGroup>();
    HuxPtr<XLightScope> scope = XRenderMakeContainer<XLightScope>();
    if (m_pGroup && scope)
    {
        // These two assignments make the reference cycle that the destructor has to undo.
        m_pGroup->m_core = scope.Get();
        scope->m_groupNode = m_pGroup.Get();
    }
    if (m_pRoot && m_pGroup)
        m_pRoot->AddChild(m_pGroup.Get());
    SetName("UNDEFINED");
}

SceneLayer::~SceneLayer()
{
    m_calls.clear();
    // The group holds its light scope and the scope holds the group back: break the cycle, or
    // neither is ever freed.
    if (XLightScope* scope = GetLightScope())
        scope->m_groupNode.Reset();
    m_pGroup.Reset();
    m_pRoot.Reset();
    m_pCamera.Reset();
}

void SceneLayer::SetName(const char* name)
{
    m_name = name;
    m_nameHash = SceneNameHash(m_name);
    if (m_pGroup)
        m_pGroup->m_name = m_name;
}

XString SceneLayer::GetDefinitionText() const
{
    XString text;
    // A layer named "Main:Glow" gives 'Glow' in quotes, the text after the first colon; a plain
    // "Sky" takes the shared form.
    const int colon = m_name.FindChar(':');
    if (colon >= 0)
    {
        text = "'";
        text += static_cast<const char*>(m_name) + colon + 1;
        text += "'";
    }
    else
    {
        // "Shared '%s' " filled in, built whole: a formatted string would cut a long name.
        text = "Shared '";
        text += m_name;
        text += "' ";
    }
    return text;
}

void SceneLayer::SetCamera(XCamera* camera)
{
    m_pCamera = camera;
}

void SceneLayer::SetSortOrders(uint32_t first, uint32_t second)
{
    m_sortFirst = first;
    m_sortSecond = second;
}

void SceneLayer::GetSortOrders(uint32_t* first, uint32_t* second) const
{
    if (first != nullptr)
        *first = m_sortFirst;
    if (second != nullptr)
        *second = m_sortSecond;
}

void SceneLayer::AddFunctionCall(SceneFunction function, const char* argument, const char* name)
{
    SceneFunctionCall call;
    call.Argument = argument;
    call.Name = name;
    call.Binding.Function = function;
    call.Binding.Argument = call.Argument;
    m_calls.push_back(std::move(call));
}

XLightScope* SceneLayer::GetLightScope() const
{
    if (!m_pGroup || !m_pGroup->m_core)
        return nullptr;
    // The core is a general serializable field, so the exact class is checked before the cast; a
    // core of another class counts as no light scope.
    XContainer* core = XContainer::FromSerializable(m_pGroup->m_core.Get());
    return core->GetClass() == XLightScope::GetStaticClass() ? static_cast<XLightScope*>(core) : nullptr;
}

void SceneLayer::ClearLights()
{
    XLightScope* scope = GetLightScope();
    if (scope == nullptr || scope->m_lights.GetCount() == 0)
        return;
    XContainer::RemoveArrayFieldItems(scope, XFieldOffsetOf(&XLightScope::m_lights), 0, scope->m_lights.GetCount());
}

uint32_t SceneLayer::AddLight(IXSerializable* light)
{
    XLightScope* scope = GetLightScope();
    if (scope == nullptr || light == nullptr)
        return 0;
    if (FAILED(XContainer::AppendToArrayField(scope, XFieldOffsetOf(&XLightScope::m_lights), light)))
        return 0;
    // The pair leaves the count as it was and serves only to read it: a light the caller holds
    // once is at 2 after the append, goes to 3, and Release answers 2.
    light->AddRef();
    return light->Release();
}

XString SceneLayer::GetCodeText() const
{
    return SceneCodeText(m_code);
}
