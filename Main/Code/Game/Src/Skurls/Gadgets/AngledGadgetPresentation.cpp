// What an aimed gadget shows: the muzzle at the held gadget's locator and the ring of cartridges,
// all built, shown and hidden on the render side from the requests the logic left.
#include "Skurls/Gadgets/AngledGadget.h"

#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/Poser/SkurlPoserCore.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/meshes/XMeshInstance.h"

namespace
{
// A record built from its name: a new hidden instance, or none for an empty or unknown name.
void LoadRecord(AngledGadget::MeshRecord& record, const XString& name, const XString& locator)
{
    record.locator = locator;
    record.loaded = false;
    if (name.IsEmpty())
        return;
    HuxPtr<IXResourceInstance> made;
    if (FAILED(QueryGraphicalResource(name, made.Receive(), SkurlPoserCore::kRenderPass, 0)) || made == nullptr ||
        made->GetResourceType() != kResourceType_Mesh)
    {
        record.mesh.Reset();
        return;
    }
    record.mesh = static_cast<XMeshInstance*>(made.Get());
    record.mesh->SetVisibility(false);
    record.loaded = true;
}

// "Go" once from its start; a mesh without the clip plays nothing.
void PlayGo(XMeshInstance* mesh)
{
    int32_t id = -1;
    mesh->PlayAnimByName("Go", &id, 0, 0, 1.0f, 0.0f, 0.0f);
}

void Hide(AngledGadget::MeshRecord& record)
{
    if (record.loaded && record.mesh != nullptr)
        record.mesh->SetVisibility(false);
}
} // namespace

float AngledGadget::RenderUpdate(float renderTime)
{
    if (IsRealWorld() && m_presentation != 0)
    {
        if ((m_presentation & kPresent_Load) != 0)
            LoadMeshes();
        if ((m_presentation & kPresent_Shot) != 0)
            PresentShot();
        if ((m_presentation & kPresent_HideUnequipped) != 0)
            HideUnequipped();
        if ((m_presentation & kPresent_HideAfterLoad) != 0)
            HideAfterLoad();
        m_presentation = 0;
    }
    return BaseGadget::RenderUpdate(renderTime);
}

void AngledGadget::LoadMeshes()
{
    LoadRecord(m_muzzle, m_angled.muzzleMeshName, m_angled.muzzleLocator);
    // Cartridges already built stay: they may still be flying from the last use.
    for (MeshRecord& cartridge : m_cartridges)
        if (cartridge.mesh == nullptr)
            LoadRecord(cartridge, m_angled.cartridgeMeshName, m_angled.cartridgeLocator);
}

void AngledGadget::PresentShot()
{
    // A vehicle's model takes no gadget meshes yet, so a vehicle shot finds no owner here.
    SkurlPoser* poser = m_sequence.muzzleVehicle == -1 ? GetOwnerPoser() : nullptr;
    if (m_muzzle.loaded)
    {
        if (poser != nullptr)
            poser->AttachToGadget(m_muzzle.mesh.Get(), m_muzzle.locator);
        PlayGo(m_muzzle.mesh.Get());
        m_muzzle.mesh->SetVisibility(true);
    }
    MeshRecord& cartridge = m_cartridges[m_cartridgeIndex];
    if (!cartridge.loaded)
        return;
    if (poser != nullptr)
    {
        float at[3];
        poser->GetGadgetLocatorPosition(cartridge.locator, at);
        cartridge.mesh->SetPosition(XVector3f{at[0], at[1], at[2]}, 1);
    }
    PlayGo(cartridge.mesh.Get());
    cartridge.mesh->SetVisibility(true);
    m_cartridgeIndex = (m_cartridgeIndex + 1) % kCartridges;
}

void AngledGadget::HideUnequipped()
{
    if (m_muzzle.loaded)
    {
        if (SkurlPoser* poser = GetOwnerPoser())
            poser->DetachFromGadget(m_muzzle.mesh.Get());
        Hide(m_muzzle);
    }
    for (MeshRecord& cartridge : m_cartridges)
        Hide(cartridge);
    m_cartridgeIndex = 0;
}

void AngledGadget::HideAfterLoad()
{
    Hide(m_muzzle);
    for (MeshRecord& cartridge : m_cartridges)
        Hide(cartridge);
    m_cartridgeIndex = 0;
}
