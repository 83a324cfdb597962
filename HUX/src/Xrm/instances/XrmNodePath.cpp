#include "Xrm/instances/XrmNodePath.h"

#include <cstring>
#include <string>
#include <vector>

#include "XS/core/XSClassKind.h"
#include "XS/nodes/XInteriorNode.h"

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
