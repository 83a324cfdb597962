/*
 * Runs a reusable search action over a scene graph to find a node by name, and finds or takes out
 * a child by comparing object pointers. The caller makes the action once and passes it to each
 * search. Removal rests on the index look-up, so both agree on which entry is meant.
 */
#include "Xrm/instances/XrmNodeSearch.h"

#include "XBase/Huxmo.h"
#include "XS/actions/search/IXSearchAction.h"
#include "XS/actions/search/XSearchAction.h"
#include "XS/nodes/XInteriorNode.h"

HuxPtr<IXSearchAction> XrmMakeSearchAction()
{
    HuxPtr<IXSearchAction> search;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XSearchAction, &IID_IXSearchAction, search.ReceiveVoid());
    return search;
}

XContainer* XrmSearchNode(IXSearchAction* search, XContainer* root, const char* name)
{
    if (search == nullptr || root == nullptr || name == nullptr)
        return nullptr;
    search->SetSearchName(name);
    if (FAILED(search->Apply(root)))
        return nullptr;
    return search->GetFoundObject();
}

int32_t XrmIndexOfChild(XInteriorNode* parent, IXSerializable* child)
{
    for (uint32_t i = 0; i < parent->GetChildCount(); ++i)
    {
        if (parent->GetChild(i) == child)
            return static_cast<int32_t>(i);
    }
    return -1;
}

HRESULT XrmRemoveChild(XInteriorNode* parent, IXSerializable* child)
{
    // A null parent becomes -1, so one test covers it and an absent child.
    const int32_t index = parent != nullptr ? XrmIndexOfChild(parent, child) : -1;
    if (index < 0)
        return E_FAIL;
    // With children A, B, B, removing B takes out index 1 and leaves A, B.
    return XContainer::RemoveArrayFieldItems(parent, XFieldOffsetOf(&XInteriorNode::m_children),
                                             static_cast<uint32_t>(index), 1);
}
