#include "Skurls/App/UiWorldResources.h"

#include "Skurls/Render/XGameDisplay.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_ResourceKinds.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/XFile.h"
#include "XRender/display/XDisplayBase.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalKeys.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/scenescript/SceneScript.h"
#include "XWad/XWadNode.h"
#include "XWad/XWadStream.h"
#include "XWad/XWadSystem.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "XS/images/XImage.h"
#include "ui/Resources/cRM_TextureLoaders.h"

namespace
{
constexpr int32_t kPrepareMode = 2;
constexpr const char* kUiResourceRoot = "uidata:/";
constexpr const char* kWorldRoot = "data:";
constexpr const char* kGameLayers = "FWDP_Transparent:PPL_GUIGAMEBG,FWDP_Transparent:PPL_GUIGAMEFG";
constexpr const char* kDestructionPasses[] = {"DamagePass", "CollisionPass"};
constexpr uint32_t kNearest = 0;

WSRM_Texture* AsTexture(WSRM_Resource* resource)
{
    return resource != nullptr && resource->GetID()->GetType() == WSRM_Kind::RM_TYPE_TEXTURE
               ? static_cast<WSRM_Texture*>(resource)
               : nullptr;
}

// The archive entry of an open file when it is an image on an atlas page; else null.
XWadNode* AtlasEntry(XFile& file)
{
    IXStream* stream = file.GetStream();
    if (stream == nullptr || stream->IsWadEntry() == 0)
        return nullptr;
    XWadNode* entry = static_cast<XWadStream*>(stream)->GetNode();
    XWadNode* page = entry != nullptr ? entry->GetPage() : nullptr;
    return page != nullptr && page->GetPageTexture() != nullptr ? entry : nullptr;
}

XWadPageTexture* PageOf(const WSRM_Texture* texture)
{
    XWadNode* entry = texture->IsSubImage() ? texture->GetArchiveEntry() : nullptr;
    XWadNode* page = entry != nullptr ? entry->GetPage() : nullptr;
    return page != nullptr ? page->GetPageTexture() : nullptr;
}

// The UI texture loader decodes the file; it reports no region table, so the resource keeps
// the regions its own data gave it.
void DecodeInto(WSRM_Texture* texture, XFile& file)
{
    void* made = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    XImage* image = cRM_LoadTextureFile(file.GetStream(), &made, &width, &height, nullptr, nullptr, nullptr);
    auto* decoded = static_cast<HMetalTexture*>(made);
    texture->SetAPIHandle(decoded);
    texture->SetSize(width, height);
    // The texture keeps the image's reference until its release callback gives it back.
    texture->SetArchiveImage(static_cast<IXUnknown*>(image));
    if (decoded == nullptr)
        return;
    SamplerKey sampler;
    if (texture->WantsPointSampling())
        sampler.minFilter = sampler.magFilter = kNearest;
    decoded->SetSamplerState(HMetalDevice::GetInstance()->CreateSamplerState(sampler));
}

// Step 2 of the start: the resource lists and themes of the UI data, read once, and the UI's
// texture callbacks. The wad system's texture set is chosen first: the lists decide from it
// whether a texture in an archive samples by points.
bool StartResourceSystem(WSRM_System* resources)
{
    // Every start marks the wad system: the resources outlive a game, but the wad system a later
    // game starts on may be one made since, and textures in its archives sample as the set says.
    // Its game mark clears too: the new game's front end has not yet released the level
    // generator's theme.
    if (XWadSystem* wads = XWadSystem::GetInstance())
    {
        wads->SetTextureSet(1);
        wads->SetGameMark(0);
    }
    if (resources->IsLoaded())
        return true;
    if (!resources->Initialise(kPrepareMode, kUiResourceRoot))
        return false;
    resources->SetAssetCallbacks(WSRM_Kind::RM_TYPE_TEXTURE, &LoadUiTexture, &ReleaseUiTexture, nullptr, 1);
    resources->SetExtraDataLoader(WSRM_Kind::RM_TYPE_TEXTURE, &ReloadUiResource);
    return true;
}

// Every prefab file read into memory now, so that building a world reads no file.
void LoadPrefabFiles(WSRM_System* resources)
{
    resources->GetManager(WSRM_Kind::RM_TYPE_PREFAB)->SetLoadFileFirst(1);
    resources->PrepareAll(WSRM_Kind::RM_TYPE_PREFAB);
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
    if (id == 0 || script == nullptr)
        return;
    for (const char* name : kDestructionPasses)
    {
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
    WS_System* world = WS_System::GetInstance();
    WSRM_System* resources = WSRM_System::GetInstance();
    if (world == nullptr || !StartResourceSystem(resources))
        return false;
    const bool wasInitialised = world->IsInitialised();
    // Whoever set the world going before (an earlier game, a tool), this game's run mode, root
    // and collision set-up are its own.
    if (!(world->PrepareCollision() && world->Initialise(kWorldRoot)))
        return false;
    if (wasInitialised)
    {
        // The world stays initialised for the process, but this game's scene script is its own
        // (a game before it in the process started the world on another): its layers are sized
        // and the collision pass given its camera as the world's start did for the first.
        world->SizeRenderLayers();
        world->GetCollisionManager()->SetUpCamera();
    }
    cIP2_2DSystem::GetInstance()->BindOutput(kGameLayers);
    LoadPrefabFiles(resources);
    AddDestructionDisplay();
    return true;
}

void* LoadUiTexture(WSRM_Resource* resource)
{
    WSRM_Texture* texture = AsTexture(resource);
    if (texture == nullptr)
        return nullptr;
    XFile file;
    if (FAILED(file.Open(texture->GetFileName(), kXStorage_Read)))
        return nullptr;
    if (XWadNode* entry = AtlasEntry(file))
    {
        // An image on an atlas page draws from the page's texture, loaded for its first user.
        XWadSystem::GetInstance()->AcquirePageTexture(entry->GetPage()->GetPageTexture());
        texture->SetAtlasRegion(entry);
        texture->SetEntryMetrics(entry);
    }
    else
    {
        DecodeInto(texture, file);
    }
    file.Close();
    return texture;
}

void ReleaseUiTexture(WSRM_Resource* resource)
{
    WSRM_Texture* texture = AsTexture(resource);
    if (texture == nullptr)
        return;
    if (IXUnknown* image = static_cast<IXUnknown*>(texture->GetArchiveImage()))
    {
        image->Release();
        texture->SetArchiveImage(nullptr);
    }
    else if (XWadPageTexture* page = PageOf(texture))
    {
        XWadSystem::GetInstance()->ReleasePageTexture(page);
    }
    else if (texture->GetAPIHandle() != nullptr)
    {
        HMetalDevice::GetInstance()->ReleaseTexture(static_cast<HMetalTexture*>(texture->GetAPIHandle()));
    }
    texture->SetAPIHandle(nullptr);
}

void ReloadUiResource(WSRM_Resource* resource)
{
    if (resource == nullptr)
        return;
    XFile file;
    if (FAILED(file.Open(resource->GetFileName(), kXStorage_Read)))
        return;
    file.Close();
    if (WSRM_Texture* texture = AsTexture(resource))
        texture->LoadCollisionRects();
    else
        resource->Load();
}
