// The scene side of the graphical resource manager: the render scene script whose layers the
// resources are placed in (kept across a change of pipeline), the root node's lights, the
// shader library's entries by index and the mapping table.
#include <vector>

#include "XBase/Huxmo.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/lights/XDirectionalLight.h"
#include "XS/lights/XLight.h"
#include "XS/nodes/XGroup.h"
#include "XS/programs/XShaderProgLibraryFolder.h"
#include "XS/programs/XShaderProgLibraryReference.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/instances/XrmNodeSearch.h"

namespace
{
// Taking null here lets callers pass the result of FindLayer straight on.
XGroup* GroupOf(SceneLayer* layer)
{
    return layer != nullptr ? layer->GetGroup() : nullptr;
}
} // namespace

HRESULT XGraphicalResourceManager::SetSceneScript(SceneScript* script)
{
    // Children are carried over just when one script replaces a different one. A first script, the
    // same script again or null simply goes into the slot, so setting null between two scripts
    // means that nothing is carried over.
    if (m_sceneScript != nullptr && script != nullptr && script != m_sceneScript.Get())
    {
        for (uint32_t i = 0; i < m_sceneScript->GetLayerCount(); ++i)
        {
            SceneLayer* old = m_sceneScript->GetLayer(i);
            XGroup* from = GroupOf(old);
            // Layers are paired by name, not by index, so the new script may order them
            // differently. A layer without a counterpart, or one with no children, is skipped.
            XGroup* to = GroupOf(script->FindLayer(old->GetName()));
            if (from == nullptr || to == nullptr || from->GetChildCount() == 0)
                continue;
            // The old layer's children go in front of the new layer's own, in their order.
            std::vector<HuxPtr<IXSerializable>> order;
            // The list holds a reference to each child, which keeps the new layer's own children
            // alive while their group is emptied below.
            for (uint32_t c = 0; c < from->GetChildCount(); ++c)
                order.emplace_back(from->GetChild(c));
            for (uint32_t c = 0; c < to->GetChildCount(); ++c)
                order.emplace_back(to->GetChild(c));
            const uint32_t offset = XFieldOffsetOf(&XInteriorNode::m_children);
            // The group is emptied and refilled because the old children must come first. With A
            // and B in the old layer and C in the new one, the list is A, B, C and is added back
            // in that order.
            XContainer::RemoveArrayFieldItems(to, offset, 0, to->GetChildCount());
            for (const HuxPtr<IXSerializable>& child : order)
                to->AddChild(child.Get());
        }
    }
    m_sceneScript = script;
    return S_OK;
}

XGroup* XGraphicalResourceManager::GetLayerRootGroup(const char* layer)
{
    if (m_sceneScript == nullptr || layer == nullptr)
        return nullptr;
    return GroupOf(m_sceneScript->FindLayer(layer));
}

// ---- the root node's lights ------------------------------------------------------------------

XLight* XGraphicalResourceManager::AddLight(const char* name, XLight* light)
{
    // A light passed in is used as it is; with null, a directional light is made in its place.
    HuxPtr<XLight> held(light);
    if (held == nullptr)
    {
        if (IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XDirectionalLight))
            held = static_cast<XLight*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made)));
    }
    // The node test comes before the light is named, so without a root node the caller's light
    // stays unchanged.
    if (held == nullptr || m_rootNode == nullptr)
        return nullptr;
    held->m_name = name;
    m_rootNode->AddChild(held.Get());
    XSMarkChanged(m_rootNode);
    // The root node holds it from here.
    return held.Get();
}

HRESULT XGraphicalResourceManager::RemoveRootChild(const char* name)
{
    XContainer* found = XrmSearchNode(m_search, m_rootNode, name);
    // The search starts at the root and may answer the root itself, which cannot be removed from
    // itself and is refused like a name that was not found.
    if (found == nullptr || found == m_rootNode.Get())
        return E_FAIL;
    return XrmRemoveChild(m_rootNode, static_cast<IXSerializable*>(found));
}

XLight* XGraphicalResourceManager::FindLight(const char* name)
{
    // A node of that name that is not a light gives null, just as a missing one does.
    return XSCast<XLight>(XrmSearchNode(m_search, m_rootNode, name));
}

// ---- the shader library ------------------------------------------------------------------------

HRESULT XGraphicalResourceManager::AddShaderSource(const char* name, XPsProg* program)
{
    AddShaderProgram(name, program);
    return S_OK;
}

XPsProg* XGraphicalResourceManager::GetShader(uint32_t index)
{
    // The library can be null until one is loaded or created, so the three readers here test it
    // each time and answer null, an empty name or 0.
    XShaderProgLibraryFolder* library = GetShaderProgramLibrary();
    XShaderProgLibraryReference* entry = library != nullptr ? library->GetEntry(index) : nullptr;
    return entry != nullptr ? entry->GetProg() : nullptr;
}

XString XGraphicalResourceManager::GetShaderName(uint32_t index)
{
    XShaderProgLibraryFolder* library = GetShaderProgramLibrary();
    XShaderProgLibraryReference* entry = library != nullptr ? library->GetEntry(index) : nullptr;
    return entry != nullptr ? entry->m_name : XString();
}

uint32_t XGraphicalResourceManager::GetShaderCount()
{
    XShaderProgLibraryFolder* library = GetShaderProgramLibrary();
    return library != nullptr ? library->GetEntryCount() : 0;
}

// ---- the mapping table -------------------------------------------------------------------------

namespace
{
uint32_t MappingKey(int32_t a, int32_t b)
{
    // Packs a into the upper and b into the lower 16 bits: a = 3, b = 5 gives 0x00030005. The mask
    // keeps a negative b out of the upper half, so a = 1, b = -2 gives 0x0001FFFE. Pairs are told
    // apart by the low 16 bits of each number.
    return (static_cast<uint32_t>(a) << 16) | (static_cast<uint32_t>(b) & 0xFFFFu);
}
} // namespace

uint32_t XGraphicalResourceManager::GetMapping(int32_t a, int32_t b)
{
    auto found = m_mapping.find(MappingKey(a, b));
    // All bits set means that there is no mapping. It is the unsigned form of -1, which SetMapping
    // refuses to store.
    return found != m_mapping.end() ? found->second : 0xFFFFFFFFu;
}

int32_t XGraphicalResourceManager::SetMapping(int32_t a, int32_t b, int32_t value)
{
    // -1 is refused in each position and is also the failure answer, so a caller can tell success
    // by getting its own value back. Setting a pair again replaces its value.
    if (a == -1 || b == -1 || value == -1)
        return -1;
    m_mapping[MappingKey(a, b)] = static_cast<uint32_t>(value);
    return value;
}
