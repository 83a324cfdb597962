/*
 * Adapts the graphical resource manager's callbacks to the game's hooks and registers them by
 * name. RegisterResourceCallbacks passes each function to Register, which counts the accepted ones
 * and logs the others. Later the manager calls an adapter with a descriptor or an instance; the
 * adapter narrows it with one of the As helpers and hands the result to the particle service or
 * gives the descriptor a graph. The adapters share no state of their own here, but the particle
 * ones depend on what ParticleService currently holds.
 */
#include "Skurls/App/ResourceCallbacks.h"

#include "Bundler/GetGraphicalResourceManager.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Render/RenderCallbacks.h"
#include "Skurls/App/SkurlsModule.h"
#include "WorldSystem/WS_GeometryCallbacks.h"
#include "XBase/Huxmo.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XInteriorNode.h"
#include "XSPx/service/ParticleService.h"
#include "Xrm/IXGraphicalResourceManager.h"
#include "Xrm/custom/XCustomDescriptor.h"
#include "Xrm/custom/XCustomInstance.h"
#include "Xrm/instances/XGraphBasedInstance.h"

namespace
{
// The narrowing is checked by hand so that the static_cast runs only on an object of the right
// class; null in or a different class gives null out.
XCustomDescriptor* AsCustomDescriptor(IXBaseResourceDescriptor* descriptor)
{
    // Compares the class record itself, so a descriptor whose class merely derives from
    // XCustomDescriptor is turned away too.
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

// Every kind but bitmaps draws through a graph of its own.
XGraphBasedInstance* AsGraphBasedInstance(IXResourceInstance* instance)
{
    return instance != nullptr && instance->GetResourceType() != kResourceType_Bitmap
               ? static_cast<XGraphBasedInstance*>(instance)
               : nullptr;
}

// F is deduced from the argument, so the function keeps its exact callback type down to
// RegisterCallback. That is why callers cast to the instance, descriptor or graph-set form first.
template <class F> uint32_t Register(IXGraphicalResourceManager* manager, const char* name, F function)
{
    // A null manager fails the same test as a refusal, so it costs one log line per name and adds
    // nothing to the count.
    if (manager != nullptr && SUCCEEDED(manager->RegisterCallback(name, function)))
        return 1;
    GameLogError("resource callback \"%s\" refused: the string tables do not list it, or it is taken", name);
    return 0;
}

// The manager's singleton as the bundle code reaches it; null when it is not registered.
HuxPtr<IXGraphicalResourceManager> GetSingletonManager()
{
    HuxPtr<IXGraphicalResourceManager> manager;
    // QueryInterface hands back a counted reference, which the HuxPtr releases. If the interface
    // is not supported the pointer stays null, and the result is not checked separately.
    if (IXUnknown* object = GetGraphicalResourceManager())
        object->QueryInterface(&IID_IXGraphicalResourceManager, manager.ReceiveVoid());
    return manager;
}
} // namespace

HRESULT CreateParticleDescCallback(IXBaseResourceDescriptor* descriptor)
{
    XCustomDescriptor* custom = AsCustomDescriptor(descriptor);
    if (custom == nullptr)
        return E_FAIL;
    // Holds the new group while it is handed over and drops its own reference on return; from then
    // on the group lives by what the descriptor keeps.
    HuxPtr<XGroup> root;
    uint32_t flags = custom->GetFlags();
    // The service gets a 32-bit copy of the flags to edit. The descriptor is written only after
    // success, so a failure leaves its graph and flags as they were.
    const HRESULT hr = ParticleService::CreateDescriptorRoot(&root, &flags);
    if (FAILED(hr))
        return hr;
    custom->SetCustomGraph(static_cast<IXSerializable*>(root.Get()));
    // Narrowing keeps the low 16 bits: 0x10004 would be stored as 0x0004.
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
    // Falls back to the root group when the content is missing or is not a group.
    return ParticleService::FillInstance(top != nullptr ? top : custom->GetRootGroup());
}

HRESULT DeleteParticleInstanceCallback(IXResourceInstance*)
{
    return ParticleService::DeleteInstance();
}

// Answers S_OK for every input, including null and bitmap instances, which the helper turns into
// null.
HRESULT CreateAntiAliasGeometryCallback(IXResourceInstance* instance)
{
    // The anti-aliasing pass draws the layer the instance's group sits in as it is.
    if (XGraphBasedInstance* graph = AsGraphBasedInstance(instance))
        graph->GetRootGroup();
    return S_OK;
}

HRESULT CreateInstancedGeometryCallback(IXGraphSet*)
{
    return S_OK;
}

HRESULT CreateRootNodeCallback(IXBaseResourceDescriptor* descriptor)
{
    XCustomDescriptor* custom = AsCustomDescriptor(descriptor);
    if (custom == nullptr)
        return E_FAIL;
    // Made through the class factory, so XInteriorNode must be registered by the time a bundle
    // triggers this callback.
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XInteriorNode);
    if (made == nullptr)
        return E_FAIL;
    // The descriptor takes the node's first reference.
    custom->SetCustomGraph(static_cast<IXSerializable*>(made));
    return S_OK;
}

uint32_t RegisterResourceCallbacks(IXGraphicalResourceManager* manager)
{
    // Stops before the singleton is looked up, so a null argument registers nothing at all and
    // logs nothing.
    if (manager == nullptr)
        return 0;
    uint32_t taken = 0;
    taken += Register(manager, "CustomDrawCreate", CustomDrawCreate);
    taken += Register(manager, "CustomDrawInstance", CustomDrawInstance);
    taken += Register(manager, "CreateAntiAliasGeometry",
                      static_cast<XGrmInstanceCallback>(&CreateAntiAliasGeometryCallback));
    taken += Register(manager, LegacyLandscape::kGeometryBuilderName,
                      static_cast<XGrmInstanceCallback>(&LegacyLandscape::CreateGeometry));
    taken += Register(manager, ParticleService::kDescriptorHookName,
                      static_cast<XGrmDescriptorCallback>(&CreateParticleDescCallback));
    taken += Register(manager, ParticleService::kInstanceHookName,
                      static_cast<XGrmInstanceCallback>(&CreateParticleInstCallback));
    taken += Register(manager, ParticleService::kDeleteHookName,
                      static_cast<XGrmInstanceCallback>(&DeleteParticleInstanceCallback));
    taken += Register(manager, "CreateInstancedGeometry",
                      static_cast<XGrmGraphSetCallback>(&CreateInstancedGeometryCallback));

    // Stays in scope until the function returns, which keeps the raw pointer below valid through
    // the last registration.
    HuxPtr<IXGraphicalResourceManager> singleton = GetSingletonManager();
    IXGraphicalResourceManager* second = singleton.Get();
    // Twelve names go to the singleton. If it is missing, each of them is logged as refused, and
    // the answer can be at most the 8 taken by the first manager.
    taken += Register(second, "CreateRootNode", static_cast<XGrmDescriptorCallback>(&CreateRootNodeCallback));
    taken += Register(second, "CreateWSLayerBG", WS_CreateLayerBG);
    taken += Register(second, "CreateWSLayerMID", WS_CreateLayerMID);
    taken += Register(second, "CreateWSLayerFG", WS_CreateLayerFG);
    taken += Register(second, "CreateDamageGeometry", WS_CreateDamageGeometry);
    taken += Register(second, "CreateGirderGeometry", WS_CreateGirderGeometry);
    taken += Register(second, "CreateWSWaterGeometryBack", WS_CreateWaterGeometryBack);
    taken += Register(second, "CreateWSWaterGeometryFront", WS_CreateWaterGeometryFront);
    taken += Register(second, "CreateCollisionGeometry", WS_CreateCollisionGeometry);
    taken += Register(second, "CreatePostProcessGeometry", CreatePostProcessGeometry);
    taken += Register(second, "CreatePPSepiaGeometry", CreatePPSepiaGeometry);
    taken += Register(second, "NinjaRopeCreate", NinjaRopeCreate);
    return taken;
}
