/*
 * Takes the world's collision and destruction managers through a start, an update and a shutdown
 * inside one display frame, and leaves the results in public flags. Two helpers do the checking:
 * one looks a resource up by name and type, the other confirms that a shape hangs under its
 * instance's root and that this root hangs in the drawn layer. Both managers' flags are read while
 * they still hold their resources, before the reset or shutdown. Unless a manager is absent at the
 * outset, the failure text is settled last, from those flags.
 */
#include "DestructionFrameProbe.h"

#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Destruction/WS_DestructionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XS/gamegeometry/XGirderGeomSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/nodes/XGroup.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/instances/XGraphBasedInstance.h"
#include "Xrm/instances/XrmNodeSearch.h"

namespace StartupTest
{
namespace
{
bool Found(XGraphicalResourceManager* resources, const char* name, uint32_t type)
{
    // A name that is found under another type counts as not found, the same as a name that is
    // absent.
    IXBaseResourceDescriptor* descriptor = resources->FindResource(name);
    return descriptor != nullptr && descriptor->GetResourceType() == type;
}

// The shape, of that name, a child of the instance's root group, and that root in the layer the
// pass draws.
bool HungUnder(IXResourceInstance* instance, XPsShape* shape, const char* name, const char* layerName)
{
    // Any null link in either chain, from instance to root group or from renderer to layer, ends
    // in a null that the final test turns into false, so callers may pass what a manager hands out
    // unchecked.
    auto* graph = dynamic_cast<XGraphBasedInstance*>(instance);
    XGroup* root = graph != nullptr ? graph->GetRootGroup() : nullptr;
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    SceneScript* script = renderer != nullptr ? renderer->GetSceneScript() : nullptr;
    SceneLayer* layer = script != nullptr ? script->FindLayer(layerName) : nullptr;
    return shape != nullptr && root != nullptr && layer != nullptr &&
           std::string(static_cast<const char*>(shape->m_name)) == name &&
           XrmIndexOfChild(root, static_cast<IXSerializable*>(shape)) >= 0 &&
           XrmIndexOfChild(layer->GetGroup(), static_cast<IXSerializable*>(root)) >= 0;
}
} // namespace

void DestructionFrameProbe::OnDisplayFrame(uint32_t frame)
{
    // Exact equality makes the whole sequence run on one frame only; on other frames the flags
    // keep their values.
    if (frame != kFrame)
        return;
    XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance();
    WS_System* system = WS_System::GetInstance();
    if (resources == nullptr || system == nullptr || system->GetCollisionManager() == nullptr)
    {
        failure = "the resource manager or the world system";
        return;
    }
    bundleResources = Found(resources, "Collision", kResourceType_Custom) &&
                      Found(resources, "Damage", kResourceType_Custom) &&
                      Found(resources, "DamageOMG_Occluders", kResourceType_Bitmap);
    for (const char* rim : {"DamageRim1", "DamageRim2", "DamageRim3", "DamageRim4"})
        bundleResources = bundleResources && Found(resources, rim, kResourceType_Bitmap);

    WS_CollisionManager& collision = *system->GetCollisionManager();
    collision.StartForWorld();
    collisionShapeHung = HungUnder(collision.GetTarget(), collision.GetShape(), "XCollisionShape", WS_CollisionManager::kPassName);
    // Must follow the check above, which reads the target and shape the manager holds until it is
    // reset.
    collision.Reset();

    WS_DestructionManager& destruction = system->GetDestructionManager();
    destruction.Update();
    damageReady = destruction.IsInitialised() && destruction.GetGeometrySet() != nullptr;
    damageShapeHung = HungUnder(destruction.GetDamageResource(), destruction.GetShape(), "XDamageShape", WS_DestructionManager::kDamageLayerName);
    destruction.LoadThemeTextures();
    rimsLoaded = destruction.HasRimTextures();
    // Comes after the theme load because the add is meant to be tried with the rims in place.
    explosionTaken = destruction.AddExplosion(0, 0.0f, 0.5f, 0.5f, 0.0f, 8.0f, 1.0f) != nullptr;

    girderResources = Found(resources, "Girder", kResourceType_Custom);
    for (const char* image : {"WE_Girder_01", "WE_Girder_02", "WE_GirderGirth_01", "WE_GirderGirth_02"})
        girderResources = girderResources && Found(resources, image, kResourceType_Bitmap);
    // The water pass switch is saved and put back around the baker's preparation, so the running
    // application keeps its setting whatever the preparation does to it.
    const bool waterPasses = system->GetWaterManager().ArePassesEnabled();
    system->GetBaker()->PrepareAfterLoad();
    system->GetWaterManager().SetPassesEnabled(waterPasses);
    girderShapeHung = HungUnder(destruction.GetGirderLayer(), destruction.GetGirderShape(), "XGirderShape",
                                "FWDP_Transparent:WS_RenderGeometry_GameMID_Behind_GUI");
    const XGirderGeomSet* girders = destruction.GetGirderGeometrySet();
    girderImagesSized = girders != nullptr;
    // Without a set the loop is skipped and the flag stays false; with one, a single kind of zero
    // width or height is enough to clear it.
    for (uint32_t i = 0; girders != nullptr && i < XGirderGeomSet::kKinds; ++i)
        girderImagesSized = girderImagesSized && girders->m_kindTextures[i].width > 0.0f &&
                            girders->m_kindTextures[i].height > 0.0f;
    destruction.Shutdown();
    // The first group that fails names the failure, so a girder fault is reported only when the
    // first five flags hold.
    if (!bundleResources || !collisionShapeHung || !damageReady || !damageShapeHung || !rimsLoaded)
        failure = "a destruction resource, shape or rim";
    else if (!girderResources || !girderShapeHung || !girderImagesSized)
        failure = "a girder resource, shape or image";
}
} // namespace StartupTest
