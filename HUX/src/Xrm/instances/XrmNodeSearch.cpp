#include "Xrm/instances/XrmNodeSearch.h"

#include "XBase/Huxmo.h"
#include "XS/actions/search/IXSearchAction.h"
#include "XS/actions/search/XSearchAction.h"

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
