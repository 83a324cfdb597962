// The search action's handlers: the name test of each kind of object, what each searches
// below itself, and the path kept from the applied object down to the find.
#include "XS/actions/search/XSearchAction.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XConstantBuffer.h"
#include "XS/nodes/XInteriorNode.h"
#include "XS/nodes/XNamedAttribute.h"
#include "XS/nodes/XShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaders/XSlShaderInstance.h"
#include "XS/skinning/XSkin.h"
#include "XS/uniforms/XUniform.h"
#include "XS/uniforms/XUniformInstance.h"

namespace
{
using Match = XSearchAction::Match;

// The answer of a test without anything searched below: the stop code for a find, 1 for a
// partial match, 0 otherwise.
HRESULT Answer(XSearchAction* search, Match match, XContainer* found, XContainer* first,
               XContainer* second = nullptr)
{
    if (match == Match::Find)
        return search->Found(found, first, second);
    return match == Match::Partial ? S_FALSE : S_OK;
}

// An interior node in name mode after its test: itself on the path (one level deeper after a
// partial match) while its children are searched.
HRESULT WalkChildren(XSearchAction* search, XInteriorNode* node, Match match)
{
    if (!search->FirstWalk(node))
        return S_OK;
    search->Push(node);
    const bool deeper = search->InPathMode() && match == Match::Partial;
    if (deeper)
        search->Deeper();
    const HRESULT hr = XSVisitEach(search, node->m_children);
    if (FAILED(hr))
        return hr; // the path keeps this node and what lies below it
    if (deeper)
        search->Shallower();
    search->Pop();
    return S_OK;
}

HRESULT SearchInterior(XSearchAction* search, XInteriorNode* node)
{
    if (search->InClassMode())
    {
        search->Collect(node);
        return search->FirstWalk(node) ? XSVisitEach(search, node->m_children) : S_OK;
    }
    const Match match = search->TestName(node->m_name);
    if (match == Match::Find)
        return search->Found(node, node);
    return WalkChildren(search, node, match);
}

// A shader: in class mode collected, or else what lies below it searched; in name mode what
// lies below is searched at the same depth on a mismatch and one level deeper on a partial
// match, which answers 1 when nothing was found there.
template <class Below> HRESULT SearchShader(XSearchAction* search, XShader* shader, Below below)
{
    if (search->InClassMode())
    {
        if (shader->GetClass() == search->GetSearchClass())
        {
            search->Collect(shader);
            return S_OK;
        }
        return below();
    }
    const Match match = search->TestName(shader->GetName());
    if (match == Match::Find)
        return search->Found(shader, shader);
    search->Push(shader);
    if (match == Match::Partial)
        search->Deeper();
    const HRESULT hr = below();
    if (FAILED(hr))
        return hr;
    if (match == Match::Partial)
        search->Shallower();
    search->Pop();
    return match == Match::Partial ? S_FALSE : S_OK;
}

HRESULT SearchSl(XSearchAction* search, XSlShaderInstance* shader)
{
    return SearchShader(search, shader, [&] { return XSVisitEach(search, shader->m_attributes); });
}

HRESULT SearchPs(XSearchAction* search, XPsShaderInstance* shader)
{
    return SearchShader(search, shader,
                        [&]
                        {
                            const HRESULT hr = XSVisitEach(search, shader->m_uniforms);
                            return FAILED(hr) ? hr : XSVisitEach(search, shader->m_constantBuffers);
                        });
}
} // namespace

HRESULT XSearchNode(XActionBase* action, XContainer* node)
{
    XSearchAction* search = XSearchAction::Of(action);
    if (search->InClassMode())
    {
        search->Collect(node);
        return S_OK;
    }
    return Answer(search, search->TestName(static_cast<XNode*>(node)->m_name), node, node);
}

HRESULT XSearchInteriorNode(XActionBase* action, XContainer* node)
{
    return SearchInterior(XSearchAction::Of(action), static_cast<XInteriorNode*>(node));
}

HRESULT XSearchShape(XActionBase* action, XContainer* node)
{
    XSearchAction* search = XSearchAction::Of(action);
    auto* shape = static_cast<XShape*>(node);
    XSlShaderInstance* sl = XSCast<XSlShaderInstance>(shape->m_shader.Get());
    XPsShaderInstance* ps = XSCast<XPsShaderInstance>(shape->m_shader.Get());
    if (search->InClassMode())
    {
        if (shape->GetClass() == search->GetSearchClass())
        {
            search->Collect(shape);
            return S_OK;
        }
        HRESULT hr = sl != nullptr ? SearchSl(search, sl) : S_OK;
        if (SUCCEEDED(hr) && ps != nullptr)
            hr = SearchPs(search, ps);
        return hr;
    }
    const Match match = search->TestName(shape->m_name);
    if (match != Match::None)
        return Answer(search, match, shape, shape); // a partial match does not look into the shader
    search->Push(shape);
    HRESULT hr = sl != nullptr ? SearchSl(search, sl) : S_OK;
    if (SUCCEEDED(hr) && ps != nullptr)
        hr = SearchPs(search, ps);
    if (FAILED(hr))
        return hr;
    search->Pop();
    return S_OK;
}

HRESULT XSearchSlShaderInstance(XActionBase* action, XContainer* node)
{
    return SearchSl(XSearchAction::Of(action), static_cast<XSlShaderInstance*>(node));
}

HRESULT XSearchPsShaderInstance(XActionBase* action, XContainer* node)
{
    return SearchPs(XSearchAction::Of(action), static_cast<XPsShaderInstance*>(node));
}

HRESULT XSearchNamedAttribute(XActionBase* action, XContainer* node)
{
    XSearchAction* search = XSearchAction::Of(action);
    auto* attribute = static_cast<XNamedAttribute*>(node);
    if (search->InClassMode())
    {
        search->Collect(attribute);
        return S_OK;
    }
    XContainer* data =
        attribute->m_data != nullptr ? XContainer::FromSerializable(attribute->m_data) : nullptr;
    return Answer(search, search->TestName(attribute->m_name), data, attribute, data);
}

HRESULT XSearchUniformInstance(XActionBase* action, XContainer* node)
{
    XSearchAction* search = XSearchAction::Of(action);
    auto* instance = static_cast<XUniformInstance*>(node);
    if (search->InClassMode())
    {
        search->Collect(instance);
        return S_OK;
    }
    XUniform* contents = XSCast<XUniform>(instance->m_contents.Get());
    if (contents == nullptr)
        return S_OK;
    return Answer(search, search->TestName(contents->m_name), contents, instance, contents);
}

HRESULT XSearchConstantBuffer(XActionBase* action, XContainer* node)
{
    XSearchAction* search = XSearchAction::Of(action);
    auto* buffer = static_cast<XConstantBuffer*>(node);
    if (search->InClassMode())
    {
        search->Collect(buffer);
        return S_OK;
    }
    IXSerializable* const* items = buffer->m_uniforms.GetElementsAs<IXSerializable*>();
    for (uint32_t i = 0, n = buffer->m_uniforms.GetCount(); i < n; ++i)
    {
        XUniform* uniform = XSCast<XUniform>(items[i]);
        if (uniform == nullptr)
            continue;
        const Match match = search->TestNameWithoutChannel(uniform->m_name);
        if (match != Match::None)
            return Answer(search, match, uniform, buffer, uniform);
    }
    return S_OK;
}

HRESULT XSearchSkin(XActionBase* action, XContainer* node)
{
    XSearchAction* search = XSearchAction::Of(action);
    auto* skin = static_cast<XSkin*>(node);
    IXSerializable* skeleton = skin->m_skeleton.Get();
    if (skeleton != nullptr)
    {
        if (search->InClassMode())
        {
            const HRESULT hr = XSVisit(search, skeleton);
            if (FAILED(hr))
                return hr;
        }
        else
        {
            const Match match = search->TestName(skin->m_name);
            if (match == Match::Find)
                return search->Found(skin, skin);
            const bool deeper = search->InPathMode() && match == Match::Partial;
            if (deeper)
                search->Deeper();
            // On the path in both modes, so a find in the skeleton reports the chain through it.
            search->Push(skin);
            const HRESULT hr = XSVisit(search, skeleton);
            if (FAILED(hr))
                return hr; // the skin stays on the path
            search->Pop();
            if (deeper)
                search->Shallower();
        }
    }
    return SearchInterior(search, skin);
}
