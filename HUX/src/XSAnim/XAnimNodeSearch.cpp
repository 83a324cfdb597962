#include "XSAnim/XAnimNodeSearch.h"

#include <cstring>
#include <new>
#include <unordered_set>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XInteriorNode.h"
#include "XSAnim/XSAnimModule.h"

const CLSID CLSID_XAnimNodeSearch = {
    0x053EB3FE, 0x48CE, 0x4CA0, {0x92, 0x79, 0x03, 0x56, 0x58, 0x60, 0x52, 0x85}};

namespace
{
IXUnknown* Factory()
{
    return static_cast<IXAnimNodeSearch*>(XAnimNodeSearch::Create());
}

constexpr HuxClassDescriptor kDescriptor = {
    "XAnimNodeSearch", 0, sizeof(XAnimNodeSearch), &CLSID_XAnimNodeSearch, &g_XSAnimModule, 0, 0, 0, nullptr};
HuxClass g_record(&kDescriptor, &g_record, &Factory);
const HuxClassRegistrar g_registrar(&g_record);

// Scene graphs are shallow; a deeper one stops here.
constexpr int kMaxDepth = 256;

// Nodes a walk has been below already: a node shared by several parents (or a cycle of child
// references in a damaged archive) is walked once, so the first match in walk order is still
// the one found.
typedef std::unordered_set<const XContainer*> Visited;

XInteriorNode* AsInterior(XContainer* node)
{
    return XSCast<XInteriorNode>(node);
}

bool NameIs(XContainer* node, const char* name, size_t length)
{
    const XString& own = node->GetName();
    return own.GetLength() == length && std::memcmp(static_cast<const char*>(own), name, length) == 0;
}

// The first node named name[0 .. length) at or below node, depth first in child order.
XContainer* Find(XContainer* node, const char* name, size_t length, int depth, Visited& visited)
{
    if (node == nullptr || depth > kMaxDepth)
        return nullptr;
    if (NameIs(node, name, length))
        return node;
    if (!visited.insert(node).second)
        return nullptr;
    XInteriorNode* interior = AsInterior(node);
    if (interior == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < interior->GetChildCount(); ++i)
    {
        IXSerializable* child = interior->GetChild(i);
        if (child == nullptr)
            continue;
        if (XContainer* found = Find(XContainer::FromSerializable(child), name, length, depth + 1, visited))
            return found;
    }
    return nullptr;
}

// The node of each further name is looked for below the previous one's.
XContainer* FindPath(XContainer* start, const char* path)
{
    XContainer* node = start;
    bool first = true;
    Visited visited;
    for (const char* name = path;;)
    {
        visited.clear();
        const char* bar = std::strchr(name, '|');
        const size_t length = bar != nullptr ? static_cast<size_t>(bar - name) : std::strlen(name);
        XContainer* found = nullptr;
        if (first)
        {
            found = Find(node, name, length, 0, visited);
        }
        else if (XInteriorNode* interior = AsInterior(node))
        {
            for (uint32_t i = 0; found == nullptr && i < interior->GetChildCount(); ++i)
            {
                IXSerializable* child = interior->GetChild(i);
                if (child != nullptr)
                    found = Find(XContainer::FromSerializable(child), name, length, 1, visited);
            }
        }
        if (found == nullptr)
            return nullptr;
        if (bar == nullptr)
            return found;
        node = found;
        first = false;
        name = bar + 1;
    }
}
} // namespace

XAnimNodeSearch::XAnimNodeSearch()
{
    HuxClass::AddInstance(&g_record, this);
}

XAnimNodeSearch* XAnimNodeSearch::Create()
{
    return new (std::nothrow) XAnimNodeSearch;
}

HuxClass* XAnimNodeSearch::GetStaticClass()
{
    return &g_record;
}

HRESULT XAnimNodeSearch::SetName(const char* name)
{
    m_name = name;
    return S_OK;
}

HRESULT XAnimNodeSearch::Apply(XContainer* start)
{
    m_pResult = nullptr;
    if (start == nullptr)
        return E_FAIL;
    m_pResult = FindPath(start, m_name);
    return S_OK;
}
