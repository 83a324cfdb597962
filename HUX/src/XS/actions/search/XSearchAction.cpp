/*
 * Holds the state of a search and decides what counts as a match, while the handlers listed in the
 * method table walk the graph and call back into it. A setter picks one of three modes (single
 * name, path of names, class) before Apply, which runs the walk and maps its status. The name
 * modes compare against the component at the current depth, which the handlers raise and lower as
 * they descend. Class mode gathers objects through Collect instead.
 */
#include "XS/actions/search/XSearchAction.h"

#include <cstring>

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSModule.h"
#include "XS/nodes/XConstantBuffer.h"
#include "XS/nodes/XInteriorNode.h"
#include "XS/nodes/XNamedAttribute.h"
#include "XS/nodes/XNode.h"
#include "XS/nodes/XShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaders/XShader.h"
#include "XS/shaders/XSlShaderInstance.h"
#include "XS/skinning/XSkin.h"
#include "XS/uniforms/XUniformInstance.h"

const IID IID_IXSearchAction = {0x5B1E9D27, 0xC863, 0x4A0F, {0x9B, 0x74, 0x08, 0x2D, 0xE6, 0x31, 0xAF, 0x5C}};
const CLSID CLSID_XSearchAction = {
    0xF06A3B18, 0x92D4, 0x4C7E, {0x86, 0xB3, 0x5E, 0x17, 0xC0, 0x48, 0xD9, 0x22}};

namespace
{
constexpr uint32_t kPlain = kXActionMethod_Plain;

const XActionMethodEntry kSearchMethods[] = {
    {&CLSID_XInteriorNode, &XSearchInteriorNode, kPlain, 0},
    {&CLSID_XNode, &XSearchNode, kPlain, 0},
    {&CLSID_XShape, &XSearchShape, kPlain, 0},
    {&CLSID_XSlShaderInstance, &XSearchSlShaderInstance, kPlain, 0},
    {&CLSID_XNamedAttribute, &XSearchNamedAttribute, kPlain, 0},
    {&CLSID_XPsShaderInstance, &XSearchPsShaderInstance, kPlain, 0},
    {&CLSID_XUniformInstance, &XSearchUniformInstance, kPlain, 0},
    {&CLSID_XConstantBuffer, &XSearchConstantBuffer, kPlain, 0},
    {&CLSID_XSkin, &XSearchSkin, kPlain, 0},
    {nullptr, nullptr, 0, 0},
};

constinit HuxComponentRecord g_methods =
    XActionMethodsRecord(&CLSID_XSearchAction, "XSearchAction_Methods", kSearchMethods);
constexpr HuxClassDescriptor kDescriptor = {
    "XSearchAction", 0, sizeof(XSearchAction), &CLSID_XSearchAction, &g_XSModule, 0, 0, 0, nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XSearchAction>, &g_methods);
HuxClassRegistrar s_registrar(&g_class);

// The name a path string shows for an object: nodes and shaders have one.
const char* PathName(XContainer* object)
{
    if (XNode* node = XSCast<XNode>(object))
        return node->GetName();
    if (XShader* shader = XSCast<XShader>(object))
        return shader->GetName();
    // Attributes, uniforms and constant buffers end here: they can stand on the found path but add
    // nothing to its string.
    return "";
}
} // namespace

XActionClass* XSearchAction::GetStaticClass()
{
    return &g_class;
}

HRESULT XSearchAction::Apply(XContainer* node)
{
    const HRESULT hr = HuxActionImpl::Apply(node);
    // The stop code is itself a failing status, which is how a find unwinds through the handlers'
    // FAILED checks. It has to be told apart from real failures here.
    const HRESULT stop = HuxSearchMatchStatus();
    if (InClassMode())
        return hr == stop || SUCCEEDED(hr) ? S_OK : hr;
    if (hr == stop)
        return S_OK;
    // A walk that ran to its end found nothing, even if a handler answered S_FALSE for a partial
    // match: searching a|b where only a exists gives E_FAIL. Other failures pass through
    // unchanged.
    return SUCCEEDED(hr) ? E_FAIL : hr;
}

// After a find the handlers return without popping, so the path and depth are left where they
// stood and must be reset here. Clearing the walked set lets the same graph be searched again.
// Class results are not touched, since they add up over several Apply calls.
HRESULT XSearchAction::PreApply(XContainer*)
{
    m_found = nullptr;
    m_depth = 0;
    m_path.clear();
    m_walked.clear();
    return S_OK;
}

HRESULT XSearchAction::SetSearchName(const char* name)
{
    m_results.clear();
    m_collected.clear();
    m_components.clear();
    m_classMode = 0;
    // Null is replaced because strchr needs a real string.
    const char* text = name != nullptr ? name : "";
    m_pathMode = std::strchr(text, '|') != nullptr ? 1 : 0;
    if (m_pathMode == 0)
    {
        m_name = text;
        return S_OK;
    }
    m_name = "";
    const XString whole(text);
    uint32_t start = 0;
    // The last pass has a null bar and takes the tail. For a|b, the first pass has end 1, stores a
    // and moves start to 2; the second has end 3, stores b and breaks before the loop step could
    // use the null bar.
    for (const char* bar = std::strchr(text, '|');; bar = std::strchr(bar + 1, '|'))
    {
        const uint32_t end = bar != nullptr ? static_cast<uint32_t>(bar - text) : whole.GetLength();
        m_components.push_back(whole.Mid(start, end - start));
        if (bar == nullptr)
            break;
        start = end + 1;
    }
    return S_OK;
}

HRESULT XSearchAction::SetSearchClass(HuxClass* record)
{
    m_results.clear();
    m_collected.clear();
    m_components.clear();
    m_name = "";
    m_class = record;
    m_pathMode = 0;
    m_classMode = 1;
    return S_OK;
}

XContainer* const* XSearchAction::GetFoundPath(uint32_t* count)
{
    if (count != nullptr)
        *count = static_cast<uint32_t>(m_path.size());
    // Points into the action's own vector, so it must not be kept across the next Apply, which
    // clears the path.
    return m_path.data();
}

HRESULT XSearchAction::GetFoundPathString(XString& path)
{
    // Tracks names added by this call, not the text already in the string. Objects named root,
    // nothing and body append root|body; a string that held x becomes xroot|body.
    bool first = true;
    for (XContainer* object : m_path)
    {
        const char* name = PathName(object);
        if (name == nullptr || name[0] == '\0')
            continue;
        if (!first)
            path += '|';
        path += name;
        first = false;
    }
    return S_OK;
}

XContainer* XSearchAction::GetResult(uint32_t index)
{
    return index < m_results.size() ? m_results[index] : nullptr;
}

const char* XSearchAction::Searched() const
{
    if (!InPathMode())
        return m_name;
    // A partial match is never the last component, so going one deeper stays in range; null covers
    // any depth beyond the list and matches nothing.
    return m_depth < m_components.size() ? static_cast<const char*>(m_components[m_depth]) : nullptr;
}

XSearchAction::Match XSearchAction::Compare(const char* name, const char* searched) const
{
    if (searched == nullptr || name == nullptr || std::strcmp(name, searched) != 0)
        return Match::None;
    if (!InPathMode())
        return Match::Find;
    // An empty component (a path that starts or ends with "|", or holds "||") matches nothing.
    if (searched[0] == '\0')
        return Match::None;
    // With a|b|c, matching a at depth 0 is partial (1 is not 3), while matching c at depth 2 is
    // the find (3 equals 3).
    return m_depth + 1 == m_components.size() ? Match::Find : Match::Partial;
}

XSearchAction::Match XSearchAction::TestName(const char* name) const
{
    return Compare(name, Searched());
}

// Only the searched text is trimmed, not the uniform's name: a search for tintR matches a uniform
// called tint. In path mode this applies to the current component alone.
XSearchAction::Match XSearchAction::TestNameWithoutChannel(const char* name) const
{
    const char* searched = Searched();
    if (searched == nullptr)
        return Match::None;
    XString trimmed(searched);
    const uint32_t length = trimmed.GetLength();
    // A colour channel's name ends in its letter; the uniform is the whole colour.
    if (length > 0 &&
        (searched[length - 1] == 'R' || searched[length - 1] == 'G' || searched[length - 1] == 'B'))
        trimmed = trimmed.Left(length - 1);
    return Compare(name, trimmed);
}

void XSearchAction::Collect(XContainer* object)
{
    // Class records are compared by address, so objects of derived classes are left out. The set
    // drops repeats, such as an object shared by two parents, while the vector keeps the walk
    // order.
    if (object != nullptr && object->GetClass() == m_class && m_collected.insert(object).second)
        m_results.push_back(object);
}

HRESULT XSearchAction::Found(XContainer* found, XContainer* first, XContainer* second)
{
    m_found = found;
    // The ancestors were pushed on the way down, so these complete the path. Either may be null
    // and is then skipped, as for an attribute without data, where the path ends at the attribute.
    if (first != nullptr)
        m_path.push_back(first);
    if (second != nullptr)
        m_path.push_back(second);
    return HuxSearchMatchStatus();
}
