/*
 * Finds a group in a scene graph, keeps the transforms that lead to it and multiplies them into a
 * world matrix. Find sets up g_walk and applies an action with two handlers: VisitMatrix keeps the
 * current path on the stack, and VisitGroup tests each group and copies the path on a match. The
 * handlers receive only the action and the node, so the search state is shared by the whole file
 * and one lookup must end before another starts.
 */
#include "Skurls/Render/NodePath.h"
#include "XBase/HuxNameHash.h"

#include <cassert>
#include <cstring>

#include "XCtr/IXAction.h"
#include "XCtr/IXActionDispatchTable.h"
#include "XCtr/XAction.h"
#include "XCtr/XContainer.h"
#include "XMath/XMatrix43.h"
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XGroup.h"
#include "XS/transforms/XMatrix.h"

namespace
{
// The walk in progress: the record it fills, the wanted name and the search counter.
struct Walk
{
    NodePathRecord* record = nullptr;
    const char* name = nullptr;
    int32_t counter = 0;
    bool running = false;
};
Walk g_walk;
// The transform cores from the root down to where the walk stands.
std::vector<HuxPtr<XMatrix>>& SearchStack()
{
    static std::vector<HuxPtr<XMatrix>> stack;
    return stack;
}

// The matrix is on the stack only while the children are visited, so siblings do not inherit it.
// The counter is not restored on the way out.
HRESULT VisitMatrix(XActionBase* action, XContainer* node)
{
    SearchStack().emplace_back(static_cast<XMatrix*>(node));
    --g_walk.counter;
    const HRESULT hr = XSVisitGroupChildren(action);
    SearchStack().pop_back();
    return hr;
}

bool IsWanted(XGroup* group)
{
    // The counter starts at 1 and drops with each matrix entered, so without a name the match is a
    // group reached after exactly one matrix.
    if (g_walk.name == nullptr)
        return g_walk.counter == 0;
    return std::strcmp(static_cast<const char*>(group->m_name), g_walk.name) == 0;
}

HRESULT VisitGroup(XActionBase* action, XContainer* node)
{
    auto* group = static_cast<XGroup*>(node);
    XMatrix* transform = XSCast<XMatrix>(group->m_core.Get());
    if (transform == nullptr || !IsWanted(group))
        return XSTraverseGroup(action, node);
    // The walk does not go into a matched group, so its own transform is added here. The chain
    // must be copied now, because the VisitMatrix calls pop the stack as they return.
    std::vector<HuxPtr<XMatrix>>& stack = SearchStack();
    stack.emplace_back(transform);
    g_walk.record->chain = stack;
    return HuxSearchMatchStatus();
}

HuxPtr<IXAction> MakeWalkAction()
{
    HuxPtr<IXAction> action;
    if (IXUnknown* made = XAction::GetStaticClass()->CreateInstance())
        action = static_cast<IXAction*>(made);
    if (action == nullptr)
        return action;
    IXActionDispatchTable* table = action->GetDispatchTable();
    if (FAILED(table->AddHandler(XMatrix::GetStaticClass(), &VisitMatrix, 0)) ||
        FAILED(table->AddHandler(XGroup::GetStaticClass(), &VisitGroup, 0)))
        action.Reset();
    return action;
}
} // namespace

int32_t NodePath::HashName(const char* name)
{
    return int32_t(HuxNameHash(name));
}

HRESULT NodePath::Find(NodePathRecord& record, XContainer* root, const char* name)
{
    assert(!g_walk.running && "node path lookups never overlap");
    if (root == nullptr || g_walk.running)
        return E_FAIL;
    HuxPtr<IXAction> action = MakeWalkAction();
    if (action == nullptr)
        return E_FAIL;
    // The chain is written only on a match, so a miss leaves the record as it was.
    NodePathRecord filled;
    g_walk = Walk{&filled, name, 1, true};
    const HRESULT hr = action->Apply(root);
    g_walk = Walk{};
    // A match leaves an entry behind; clearing also releases the references the stack holds.
    SearchStack().clear();
    if (hr != HuxSearchMatchStatus())
        return E_FAIL;
    record.chain = std::move(filled.chain);
    record.name = name != nullptr ? name : "";
    record.hash = HashName(name);
    return S_OK;
}

void NodePath::ComputeWorldMatrix(const NodePathRecord& record, XMatrix43f& out)
{
    XMatrix43f running = XMatrix::kIdentity;
    for (const HuxPtr<XMatrix>& node : record.chain)
    {
        XMatrix43f next;
        // The chain runs from the root down, with the product so far as the second operand. An
        // empty chain gives the identity.
        XMatrix43::Multiply(next, node->GetMatrix(), running);
        running = next;
    }
    out = running;
}

bool NodePath::IsSameName(const NodePathRecord& record, const char* name)
{
    // Compares hashes, not the stored string; a null name never matches.
    return name != nullptr && HashName(name) == record.hash;
}

void NodePath::Clear(NodePathRecord& record)
{
    record.chain.clear();
    record.name = "";
    record.hash = -1;
}
