/*
 * Runs the start-up passes in their fixed order and holds the application's reference on the
 * object manager, taken on first need.
 */
#include "XBase/HuxStartup.h"

#include "XBase/HuxClass.h"
#include "XBase/HuxComponentRegistry.h"
#include "XBase/HuxModule.h"
#include "XBase/Huxmo.h"

namespace
{
// Never released: the application keeps the manager until the process ends.
constinit IHuxmo* s_pApplicationHuxmo = nullptr;
} // namespace

IHuxmo* HuxGetApplicationObjectManager()
{
    return s_pApplicationHuxmo;
}

IHuxmo* HuxHoldApplicationObjectManager()
{
    // The null test keeps repeated calls from adding further references.
    if (s_pApplicationHuxmo == nullptr)
    {
        Huxmo* manager = Huxmo::GetInstance();
        manager->AddRef();
        s_pApplicationHuxmo = manager;
    }
    return s_pApplicationHuxmo;
}

void HuxRegisterClasses()
{
    if (HuxClass::GetStartupChainHead() == nullptr)
        return;
    HuxClass::RegisterStartupChain(HuxHoldApplicationObjectManager());
}

HRESULT HuxRunStartupPasses()
{
    HuxRegisterClasses();
    HuxComponentRegistry::RunPass();
    // The result is kept, not returned at once, so registration is still marked done after a
    // failed start.
    const HRESULT hr = HuxStartModules();
    HuxClass::SetRegistrationDone(true);
    return hr;
}
