/*
 * Brings up the resources the UI draws with and supplies the callbacks that load, release and
 * reload its textures. The start runs in a fixed order: resource manager with its callbacks, world
 * system, UI output layers, prefabs, then the display for the destruction passes. Steps already
 * done by an earlier start are recognised and not repeated for the resource manager, the world
 * system and the display. The texture callbacks work on the resource they are handed and keep no
 * state here.
 */
#include "Skurls/UiWorldResources.h"

#include "Skurls/Render/XGameDisplay.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "WorldSystem/WS_System.h"
#include "XBase/XFile.h"
#include "XRender/display/XDisplayBase.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalKeys.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/scenescript/SceneScript.h"
#include "XWad/XWadSystem.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "ui/cIP2_2DSystem.h"
#include "ui/cRM_Manager.h"

namespace
{
constexpr const char* kUiResourceRoot = "uidata:/";
constexpr const char* kWorldRoot = "data:";
constexpr const char* kGameLayers = "FWDP_Transparent:PPL_GUIGAMEBG,FWDP_Transparent:PPL_GUIGAMEFG";
constexpr const char* kDestructionPasses[] = {"DamagePass", "CollisionPass"};

WSRM_Texture* AsTexture(WSRM_Resource* resource)
{
    // The type is compared before the cast because static_cast checks nothing at run time; null
    // and other kinds of resource both come out as null, which the callbacks test for.
    return resource != nullptr && resource->GetType() == WSRM_Manager::kType_Texture
               ? static_cast<WSRM_Texture*>(resource)
               : nullptr;
}

bool StartResourceManager(WSRM_Manager* resources)
{
    // A manager that is already running keeps the callbacks it has; the lines below run only for a
    // first start.
    if (resources->IsStarted())
        return true;
    if (XWadSystem* wads = XWadSystem::GetInstance())
        wads->SetGameMark(1);
    if (!resources->Start(kUiResourceRoot))
        return false;
    resources->SetTextureCallbacks(WSRM_Manager::kType_Texture, &LoadUiTexture, &ReleaseUiTexture);
    resources->SetReloadCallback(WSRM_Manager::kType_Texture, &ReloadUiResource);
    return true;
}

// The game's display for the destruction and collision passes, which draw for it alone. One
// made by an earlier start is used again: the display manager keeps its displays to the end.
uint32_t AddGameDisplay()
{
    XDisplayManager* displays = XDisplayManager::GetInstance();
    if (XDisplayBase* made = displays->FindByName(XGameDisplay::kName))
        return made->GetId();
    auto* display = new XGameDisplay;
    display->Reset();
    return displays->AddDisplay(display, XGameDisplay::kName, XGameDisplay::kParentName);
}

void AddDestructionDisplay()
{
    const uint32_t id = AddGameDisplay();
    XGraphicalResourceManager* graphics = XGraphicalResourceManager::PeekInstance();
    SceneScript* script = graphics != nullptr ? graphics->GetSceneScript() : nullptr;
    // Without a display id or a scene script the passes keep their settings. StartUiWorldResources
    // still returns true, as this step reports no result.
    if (id == 0 || script == nullptr)
        return;
    for (const char* name : kDestructionPasses)
    {
        // A pass the script does not have is skipped, and the other one is still set up.
        if (ScenePass* pass = script->FindPass(name))
        {
            pass->SetDisplayName(XGameDisplay::kName);
            pass->SetDisplayId(static_cast<int32_t>(id));
            pass->SetEnabled(1);
        }
    }
}
} // namespace

bool StartUiWorldResources()
{
    WSRM_Manager* resources = WSRM_Manager::GetInstance();
    WS_System* world = WS_System::GetInstance();
    // The world system is tested first, so when it is missing the resource manager is not started
    // either.
    if (world == nullptr || !StartResourceManager(resources))
        return false;
    if (!world->IsInitialised() && !world->Initialise(kWorldRoot))
        return false;
    cIP2_2DSystem::GetInstance()->BindOutput(kGameLayers);
    resources->SetAlwaysLoaded(WSRM_Manager::kType_Prefab);
    resources->LoadType(WSRM_Manager::kType_Prefab);
    AddDestructionDisplay();
    return true;
}

WSRM_Resource* LoadUiTexture(WSRM_Resource* resource)
{
    WSRM_Texture* texture = AsTexture(resource);
    if (texture == nullptr)
        return nullptr;
    XFile file;
    if (FAILED(file.Open(texture->GetFilePath())))
        return nullptr;
    cRM_Texture decoded;
    cRM_Manager::GetInstance()->DecodeTexture(file.GetStream(), &decoded);
    texture->texture = decoded.texture;
    texture->width = decoded.width;
    texture->height = decoded.height;
    texture->image = decoded.image;
    // An empty region list from the decoder leaves the regions the resource already has in place.
    if (!decoded.regions.empty())
        texture->regions = decoded.regions;
    if (texture->texture != nullptr)
        texture->texture->SetSamplerState(HMetalDevice::GetInstance()->CreateSamplerState(SamplerKey{}));
    file.Close();
    return texture;
}

void ReleaseUiTexture(WSRM_Resource* resource)
{
    WSRM_Texture* texture = AsTexture(resource);
    if (texture == nullptr)
        return;
    // Only one of the two is released: with an image record, the texture is not also handed to the
    // device. The pointer is cleared in both cases, so that a second call finds nothing left to
    // release.
    if (texture->image)
        texture->image.Reset();
    else if (texture->texture != nullptr)
        HMetalDevice::GetInstance()->ReleaseTexture(texture->texture);
    texture->texture = nullptr;
}

void ReloadUiResource(WSRM_Resource* resource)
{
    if (resource == nullptr)
        return;
    XFile file;
    if (SUCCEEDED(file.Open(resource->GetFilePath())))
        resource->Reload(file);
}
