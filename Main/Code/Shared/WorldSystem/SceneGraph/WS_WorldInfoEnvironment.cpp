// The world header's share of the environment: the theme's bundle, the ambient map and the
// damaged-land texture.
#include <cctype>

#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_ThemeManager.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "WorldSystem/SceneGraph/WS_WorldInfo.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/world/XWorldResources.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/textures/XTextureMap.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/bitmaps/XBitmapDescriptor.h"
#include "Xrm/descriptors/IXBaseResourceDescriptor.h"

WS_WorldInfo::~WS_WorldInfo()
{
    ReleaseDamagedLandTexture();
}

void WS_WorldInfo::GetAmbientMapRect(float out[4]) const
{
    out[0] = m_WorldRect.left;
    out[1] = -m_WorldRect.top;
    out[2] = m_WorldRect.right - m_WorldRect.left;
    out[3] = m_WorldRect.top - m_WorldRect.bottom;
}

namespace
{
// The bitmap resource of that name, no reference added; null when there is none.
IXBaseResourceDescriptor* FindBitmap(const char* name)
{
    XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance();
    IXBaseResourceDescriptor* found = resources != nullptr ? resources->FindResource(name) : nullptr;
    return found != nullptr && found->GetResourceType() == kResourceType_Bitmap ? found : nullptr;
}

// The image of the loaded bitmap resource of that name, or null.
XImage* FindBitmapImage(const char* name)
{
    IXBaseResourceDescriptor* bitmap = FindBitmap(name);
    XTextureMap* map = bitmap != nullptr ? static_cast<XBitmapDescriptor*>(bitmap)->GetTextureMap() : nullptr;
    return map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
}
} // namespace

void WS_WorldInfo::SetUpEnvironment()
{
    // The renderer spreads the ambient map over the world; until it offers its registry the
    // flag stays clear and the next update tries again.
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    if (XTextureRegistry* registry = renderer != nullptr ? renderer->GetTextureRegistry() : nullptr)
    {
        float rect[4];
        GetAmbientMapRect(rect);
        registry->SetWorldRect(rect);
        InstallAmbientImage(*registry);
    }

    if (WS_System::GetInstance()->isEditorMode())
        LoadThemeBundle();
    for (uint32_t side = 0; side < kFortLocationCount; ++side)
    {
        m_FortSpawnRects[side].reserve(10);
        m_FortLandObjects[side].reserve(20);
    }
}

void WS_WorldInfo::InstallAmbientImage(XTextureRegistry& registry)
{
    // A header without its own ambient bitmap shares the themes' one. Without either nothing
    // is installed and the flag stays clear, so a theme bundle loaded after the header still
    // gives the world its map.
    const char* ambient = m_AmbientImageName;
    HuxPtr<XImage> image = FindBitmapImage(ambient);
    if (!image)
    {
        ambient = "AmbientMapShared";
        image = FindBitmapImage(ambient);
    }
    if (!image)
    {
        m_InstalledAmbientImage = "";
        return;
    }
    image->m_name = kAmbientMapTexture;
    // The old map goes first: it may be this very image, which the local reference keeps.
    registry.RemoveTexture(kAmbientMapTexture);
    registry.AddTexture(image.Get());
    m_InstalledAmbientImage = ambient;
    m_bEnvironmentSetUp = true;
}

XString WS_WorldInfo::ThemeBundlePath(const char* themeName)
{
    // The name becomes part of a path: only a theme the theme list holds (whose names the
    // list has checked) gets one.
    WSRM_System* system = WSRM_System::GetInstance();
    if (themeName == nullptr || themeName[0] == '\0' || system == nullptr ||
        !WSRM_ThemeManager::IsSafeThemeName(themeName) || system->GetThemeManager().FindByName(themeName) == nullptr)
        return XString();
    XString path("bootBundles:/");
    const char first[2] = {static_cast<char>(std::toupper(static_cast<unsigned char>(themeName[0]))), '\0'};
    path += first;
    path += themeName + 1;
    path += ".bdl";
    return path;
}

void WS_WorldInfo::LoadThemeBundle()
{
    if (m_bThemeBundleLoaded)
        return;
    const XString path = ThemeBundlePath(m_ThemeName);
    XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance();
    if (path.IsEmpty() || resources == nullptr)
        return;
    resources->LoadBundle(path, nullptr, 0);
    WS_System* system = WS_System::GetInstance();
    WS_RunTimeSceneGraph::ReInitialiseHUXResourcesInScenegraph(&system->GetWorldSceneGraph());
    m_bThemeBundleLoaded = true;
    system->StartWorld();
}

void WS_WorldInfo::UnloadThemeBundle()
{
    WS_System* system = WS_System::GetInstance();
    if (!system->isEditorMode() || !m_bThemeBundleLoaded)
        return;
    WS_RunTimeSceneGraph::ReleaseHUXResourcesInScenegraph(&system->GetWorldSceneGraph());
    system->ReleaseThemeResources();
    const XString path = ThemeBundlePath(m_ThemeName);
    if (XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance(); resources != nullptr && !path.IsEmpty())
        resources->UnloadNamedBundle(path);
    m_bThemeBundleLoaded = false;
}

void WS_WorldInfo::LoadDamagedLandTexture()
{
    IXBaseResourceDescriptor* found = FindBitmap("DamagedLand");
    if (found != nullptr)
        found->AddRef();
    ReleaseDamagedLandTexture();
    m_pDamagedLand = found;
    // The damaged land is tiled over the landscape: repeating, linear, no mip levels. The
    // renderer takes the sampling when it makes the image's texture at its first draw.
    if (XTextureMap* map = DamagedLandMap())
    {
        map->m_addressModeS = kAddressModeRepeat;
        map->m_addressModeT = kAddressModeRepeat;
        map->m_magFilter = kFilterModeLinear;
        map->m_minFilter = kFilterModeLinear;
        map->m_mipFilter = kFilterModeNone;
    }
}

void WS_WorldInfo::ReleaseDamagedLandTexture()
{
    if (m_pDamagedLand != nullptr)
        m_pDamagedLand->Release();
    m_pDamagedLand = nullptr;
}

XTextureMap* WS_WorldInfo::DamagedLandMap() const
{
    return m_pDamagedLand != nullptr ? static_cast<XBitmapDescriptor*>(m_pDamagedLand)->GetTextureMap() : nullptr;
}

HMetalTexture* WS_WorldInfo::GetDamagedLandTexture() const
{
    // The renderer makes the image's texture when it first draws it; null until then.
    return XWorldTextureOfMap(DamagedLandMap());
}
