/*
 * Connects the graphical resource manager to the particle service and the landscape's geometry
 * builder through callbacks registered by name. The particle callbacks for creation first narrow
 * the generic descriptor or instance to its custom kind and fail with E_FAIL if it is another,
 * then let ParticleService do the building. Registration has to come before the manager can call
 * any of them by name.
 */
#include "Skurls/ResourceCallbacks.h"

#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/SkurlsModule.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XGroup.h"
#include "XSPx/service/ParticleService.h"
#include "Xrm/IXGraphicalResourceManager.h"
#include "Xrm/custom/XCustomDescriptor.h"
#include "Xrm/custom/XCustomInstance.h"

namespace
{
XCustomDescriptor* AsCustomDescriptor(IXBaseResourceDescriptor* descriptor)
{
    // An exact class match: null, or a class derived from XCustomDescriptor, gives null.
    return descriptor != nullptr && descriptor->GetClass() == XCustomDescriptor::GetStaticClass()
               ? static_cast<XCustomDescriptor*>(descriptor)
               : nullptr;
}

// Custom descriptors take their records from the custom pool, which holds custom instances only.
XCustomInstance* AsCustomInstance(IXResourceInstance* instance)
{
    return instance != nullptr && instance->GetResourceType() == kResourceType_Custom
               ? static_cast<XCustomInstance*>(instance)
               : nullptr;
}

template <class F> bool Register(IXGraphicalResourceManager* manager, const char* name, F function)
{
    if (SUCCEEDED(manager->RegisterCallback(name, function)))
        return true;
    // A refusal is logged and reported as false, so the remaining callbacks still get their turn.
    GameLogError("resource callback \"%s\" refused: the string tables do not list it, or it is taken", name);
    return false;
}
} // namespace

HRESULT CreateParticleDescCallback(IXBaseResourceDescriptor* descriptor)
{
    XCustomDescriptor* custom = AsCustomDescriptor(descriptor);
    if (custom == nullptr)
        return E_FAIL;
    HuxPtr<XGroup> root;
    // Passed in and out: the service starts from the descriptor's present flags and may change
    // them.
    uint32_t flags = custom->GetFlags();
    const HRESULT hr = ParticleService::CreateDescriptorRoot(&root, &flags);
    if (FAILED(hr))
        return hr;
    // Reached only on success, so a failed build leaves the descriptor's graph and flags alone.
    // The flags are stored in 16 bits; anything above bit 15 is dropped.
    custom->SetCustomGraph(static_cast<IXSerializable*>(root.Get()));
    custom->SetFlags(static_cast<uint16_t>(flags));
    return S_OK;
}

HRESULT CreateParticleInstCallback(IXResourceInstance* instance)
{
    XCustomInstance* custom = AsCustomInstance(instance);
    if (custom == nullptr)
        return E_FAIL;
    // The instance shows its own copy of the descriptor's group: the model goes in there, so
    // that the emitter finds it as the one shape of the instance's first group.
    XGroup* top = XSCast<XGroup>(custom->GetContent());
    // The root group serves only when the content is not a group.
    return ParticleService::FillInstance(top != nullptr ? top : custom->GetRootGroup());
}

HRESULT DeleteParticleInstanceCallback(IXResourceInstance*)
{
    // The instance is ignored; the service is told only that one goes away.
    return ParticleService::DeleteInstance();
}

uint32_t RegisterResourceCallbacks(IXGraphicalResourceManager* manager)
{
    if (manager == nullptr)
        return 0;
    uint32_t taken = 0;
    // Each true adds 1, so the result is 4 when all are accepted and 3 when one is refused. The
    // casts fix the callback type that Register passes on, descriptor or instance.
    taken += Register(manager, LegacyLandscape::kGeometryBuilderName,
                      static_cast<XGrmInstanceCallback>(&LegacyLandscape::CreateGeometry));
    taken += Register(manager, ParticleService::kDescriptorHookName,
                      static_cast<XGrmDescriptorCallback>(&CreateParticleDescCallback));
    taken += Register(manager, ParticleService::kInstanceHookName,
                      static_cast<XGrmInstanceCallback>(&CreateParticleInstCallback));
    taken += Register(manager, ParticleService::kDeleteHookName,
                      static_cast<XGrmInstanceCallback>(&DeleteParticleInstanceCallback));
    return taken;
}
