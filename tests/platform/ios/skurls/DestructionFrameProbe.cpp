#include "DestructionFrameProbe.h"

#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Destruction/WS_DestructionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XS/progeometry/XPsShape.h"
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
    IXBaseResourceDescriptor* descriptor = resources->FindResource(name);
    return descriptor != nullptr && descriptor->GetResourceType() == type;
}

// The shape, of that name, a child of the instance's root group.
bool HungUnder(IXResourceInstance* instance, XPsShape* shape, const char* name)
{
    auto* graph = dynamic_cast<XGraphBasedInstance*>(instance);
    XGroup* root = graph != nullptr ? graph->GetRootGroup() : nullptr;
    return shape != nullptr && root != nullptr && std::string(static_cast<const char*>(shape->m_name)) == name &&
           XrmIndexOfChild(root, static_cast<IXSerializable*>(shape)) >= 0;
}
} // namespace

void DestructionFrameProbe::OnDisplayFrame(uint32_t frame)
{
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
    collisionShapeHung = HungUnder(collision.GetTarget(), collision.GetShape(), "XCollisionShape");
    collision.Reset();

    WS_DestructionManager& destruction = system->GetDestructionManager();
    destruction.Update();
    damageReady = destruction.IsInitialised() && destruction.GetGeometrySet() != nullptr;
    damageShapeHung = HungUnder(destruction.GetDamageResource(), destruction.GetShape(), "XDamageShape");
    destruction.LoadThemeTextures();
    rimsLoaded = destruction.HasRimTextures();
    explosionTaken = destruction.AddExplosion(0, 0.0f, 0.5f, 0.5f, 0.0f, 8.0f, 1.0f) != nullptr;
    destruction.Shutdown();
    if (!bundleResources || !collisionShapeHung || !damageReady || !damageShapeHung || !rimsLoaded)
        failure = "a destruction resource, shape or rim";
}
} // namespace StartupTest
