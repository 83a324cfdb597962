#include "Xrm/instances/XrmNodePath.h"

#include <cstring>
#include <string>
#include <vector>

#include "XMath/XMatrix43.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XGroup.h"
#include "XS/transforms/XMatrix.h"
#include "XS/transforms/XTransform.h"
#include "XS/transforms/XTransformCompose.h"

namespace
{
const char* NameOf(XContainer* node)
{
    return node->GetName();
}

// Depth first from node: the component at depth must match for the walk to go one deeper;
// the last component's match is the find. Answers the node found, or null.
XContainer* FindBelow(XContainer* node, const std::vector<std::string>& path, size_t depth)
{
    const bool matched = std::strcmp(NameOf(node), path[depth].c_str()) == 0;
    if (matched && depth + 1 == path.size())
        return node;
    XInteriorNode* interior = XSCast<XInteriorNode>(node);
    if (interior == nullptr)
        return nullptr;
    const size_t next = matched ? depth + 1 : depth;
    for (uint32_t i = 0; i < interior->GetChildCount(); ++i)
    {
        XContainer* child = XContainer::FromSerializable(interior->GetChild(i));
        if (child == nullptr)
            continue;
        if (XContainer* found = FindBelow(child, path, next))
            return found;
    }
    return nullptr;
}

// The chain of nodes from node down to target, target last; false when target is not below.
bool PathTo(XContainer* node, XContainer* target, std::vector<XContainer*>* chain)
{
    chain->push_back(node);
    if (node == target)
        return true;
    if (XInteriorNode* interior = XSCast<XInteriorNode>(node))
    {
        for (uint32_t i = 0; i < interior->GetChildCount(); ++i)
        {
            XContainer* child = XContainer::FromSerializable(interior->GetChild(i));
            if (child != nullptr && PathTo(child, target, chain))
                return true;
        }
    }
    chain->pop_back();
    return false;
}

// The group's matrix core brought up to date, or null when its core is no matrix.
const XMatrix43f* CoreMatrixOf(XContainer* node)
{
    XGroup* group = XSCast<XGroup>(node);
    XMatrix* core = group != nullptr ? XSCast<XMatrix>(group->m_core.Get()) : nullptr;
    if (core == nullptr)
        return nullptr;
    if (XTransform* transform = XSCast<XTransform>(core))
        XUpdateTransformMatrix(transform);
    return &core->GetMatrix();
}
} // namespace

XContainer* XrmFindNode(XContainer* root, const char* name)
{
    if (root == nullptr || name == nullptr)
        return nullptr;
    std::vector<std::string> path;
    for (const char* start = name;;)
    {
        const char* bar = std::strchr(start, '|');
        path.emplace_back(start, bar != nullptr ? static_cast<size_t>(bar - start) : std::strlen(start));
        if (bar == nullptr)
            break;
        start = bar + 1;
    }
    return FindBelow(root, path, 0);
}

HRESULT XrmNodeMatrix(XContainer* root, XContainer* node, XMatrix43f* matrix)
{
    std::vector<XContainer*> chain;
    if (root == nullptr || node == nullptr || !PathTo(root, node, &chain))
        return E_FAIL;
    *matrix = XMatrix::kIdentity;
    // Innermost first: p' = p x M(parent of node) x ... x M(root).
    for (size_t i = chain.size() - 1; i-- > 0;)
    {
        const XMatrix43f* core = CoreMatrixOf(chain[i]);
        if (core == nullptr)
            continue;
        XMatrix43f product;
        XMatrix43::Multiply(product, *matrix, *core);
        *matrix = product;
    }
    return S_OK;
}
