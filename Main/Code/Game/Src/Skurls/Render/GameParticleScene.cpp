/*
 * Connects the particle service to the game's graphical resource manager. Install hands the
 * service one shared scene; through it CreateInstance supplies the nodes an emitter is drawn with,
 * and AddRenderRoot hangs the service's root under the manager's root node. Both answer a failure
 * code while no manager exists.
 */
#include "Skurls/Render/GameParticleScene.h"

#include "Skurls/App/SkurlsModule.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XGroup.h"
#include "XSPx/service/ParticleService.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/custom/XCustomInstance.h"
#include "Xrm/instances/XrmNodeSearch.h"

HRESULT GameParticleScene::CreateInstance(const char* layer, XParticleInstance* instance)
{
    XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
    HuxPtr<IXResourceInstance> made;
    const HRESULT hr = manager != nullptr
                           ? manager->QueryResource(ParticleService::kInstanceResourceName, made.Receive(), layer, 0)
                           : E_FAIL;
    // The service's hooks make a custom instance: its root carries the emitter, the copy of the
    // descriptor's group below it holds the drawn shape.
    XCustomInstance* custom = SUCCEEDED(hr) && made && made->GetResourceType() == kResourceType_Custom
                                  ? static_cast<XCustomInstance*>(made.Get())
                                  : nullptr;
    if (custom == nullptr || custom->GetRootGroup() == nullptr)
    {
        // The flag belongs to the scene, not to a layer, so once one failure is logged a later one
        // in another layer stays silent.
        if (!m_reported)
            GameLogError("particle emitters cannot be drawn: no \"%s\" instance in \"%s\" (0x%08x)",
                         ParticleService::kInstanceResourceName, layer != nullptr ? layer : "",
                         static_cast<uint32_t>(hr));
        m_reported = true;
        // A query can succeed and still bring no custom instance or no root group; that S_OK must
        // not reach the caller, so it becomes E_FAIL.
        return FAILED(hr) ? hr : E_FAIL;
    }
    // Filled only after the checks above, so a failed call leaves the caller's instance untouched.
    instance->owner = static_cast<IXUnknown*>(made.Get());
    instance->node = custom->GetRootGroup();
    instance->content = XSCast<XGroup>(custom->GetContent());
    return S_OK;
}

HRESULT GameParticleScene::AddRenderRoot(XGroup* root)
{
    XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
    XInteriorNode* sceneRoot = manager != nullptr ? manager->GetRootNode() : nullptr;
    if (sceneRoot == nullptr || root == nullptr)
        return E_FAIL;
    // Remembering the root is not enough: if it is no longer among the scene root's children, it
    // is added again.
    if (m_added == root && XrmIndexOfChild(sceneRoot, static_cast<IXSerializable*>(root)) >= 0)
        return S_OK;
    // The service draws under one root: the one it used before goes.
    if (m_added != nullptr)
        XrmRemoveChild(sceneRoot, static_cast<IXSerializable*>(m_added));
    const HRESULT hr = sceneRoot->AddChild(static_cast<IXSerializable*>(root));
    if (FAILED(hr))
        return hr;
    XSMarkChanged(sceneRoot);
    // Set only once the add has succeeded, so a failed root is never taken for the current one.
    m_added = root;
    return S_OK;
}

void GameParticleScene::Install(ParticleService& service)
{
    // Built on the first call and kept until the program ends, so the pointer given to the service
    // outlives this function.
    static GameParticleScene scene;
    service.SetScene(&scene);
}
