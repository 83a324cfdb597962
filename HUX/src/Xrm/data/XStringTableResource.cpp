/*
 * Stores string tables as private copies and avoids needless copies and hook calls by comparing
 * first. A setter call tries the cheap tests before the costly one: same pointer, then null, then
 * the shared graph comparison, and only then a clone. The comparison object is global state
 * counted by g_live, so the constructor and destructor must stay paired for it to be created and
 * released correctly.
 */
#include "Xrm/data/XStringTableResource.h"

#include <new>

#include "XBase/Huxmo.h"
#include "XCtr/XContainer.h"
#include "XS/actions/compare/IXCompareGraphsAction.h"
#include "XS/actions/compare/XCompareGraphsAction.h"
#include "Xrm/data/XDataContainerOps.h"

namespace
{
// Shared by every string-table resource: made with the first, released with the last.
HuxPtr<IXCompareGraphsAction> g_compare;
uint32_t g_live = 0;

// Whether the comparison judges the two tables equal; without one, none is.
bool TablesEqual(XContainer* stored, XContainer* given)
{
    // Answering false makes the setter clone the table and fire the hooks, so without a comparison
    // object an equal table costs extra work but is still stored.
    if (g_compare == nullptr)
        return false;
    g_compare->SetReferenceGraph(given);
    const bool equal = g_compare->Apply(stored) == S_OK;
    // The caller's table is not kept past the call.
    g_compare->SetReferenceGraph(nullptr);
    return equal;
}
} // namespace

XStringTableResource::XStringTableResource(XContainerResourceDetails* details)
    : XDataResourceDescriptor(details)
{
    // Creation is tried only when the count goes from 0 to 1. If it fails, later resources do not
    // retry until the count has dropped back to 0.
    if (g_live++ == 0)
    {
        Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCompareGraphsAction, &IID_IXCompareGraphsAction,
                                               g_compare.ReceiveVoid());
        if (g_compare != nullptr)
            g_compare->SetCompareMode(IXCompareGraphsAction::kCompareIdentity);
    }
}

XStringTableResource::~XStringTableResource()
{
    if (--g_live == 0)
        g_compare.Reset();
}

uint32_t XStringTableResource::GetLiveCount()
{
    return g_live;
}

XStringTableResource* XStringTableResource::Create()
{
    XContainerResourceDetails* details =
        XMakeResourceDetails<XContainerResourceDetails>(CLSID_XContainerResourceDetails);
    if (details == nullptr)
        return nullptr;
    XStringTableResource* resource = new (std::nothrow) XStringTableResource(details);
    if (resource == nullptr)
        XDataDropIfFloating(details);
    return resource;
}

XContainer* XStringTableResource::GetStringTable() const
{
    return XDataAsContainer(DetailsAs<XContainerResourceDetails>()->m_value.Get());
}

HRESULT XStringTableResource::SetStringTable(XContainer* table)
{
    HuxPtr<IXSerializable>& value = DetailsAs<XContainerResourceDetails>()->m_value;
    XContainer* stored = GetStringTable();
    if (stored != nullptr && stored == table)
        return S_FALSE;
    if (table == nullptr)
    {
        // Tests the held pointer itself, not the container GetStringTable answered, so whatever is
        // held gets released.
        if (!value)
            return S_FALSE;
        value.Reset();
        return FireHooks();
    }
    if (stored != nullptr && TablesEqual(stored, table))
        return S_FALSE;
    // The clone is made before the stored value is touched, so on failure the old table stays in
    // place and no hook fires.
    XContainer* copy = table->Clone();
    if (copy == nullptr)
        return E_OUTOFMEMORY;
    value = static_cast<IXSerializable*>(copy);
    return FireHooks();
}
