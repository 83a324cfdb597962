/*
 * Builds one land tile of a known colour in the running application, points a camera at it and
 * reads the canvas back a few frames later. Set-up, reading and take-down are driven by the frame
 * number alone. A failure in set-up skips the reading but not the take-down, which therefore copes
 * with a half-finished state. The game's own camera for the layer is kept in between and handed
 * back at the end.
 */
#include "LandscapeFrameProbe.h"

#include "WorldSystem/Bake/LandTileSet.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/Huxmo.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/context/IXMetalRenderContext.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/core/XSClassKind.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"
#include "XS/images/XImage.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/textures/XTextureMap.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/instances/XGraphBasedInstance.h"
#include "Xrm/instances/XrmNodeSearch.h"
#include "metal/MTLTexture.h"

namespace StartupTest
{
namespace
{
LandTileSet* MiddleTiles()
{
    // Looked up afresh by set-up and take-down alike, so no pointer to the tile set is kept across
    // frames; null when there is no baker.
    WS_Baker* baker = WS_System::GetInstance()->GetBaker();
    return baker != nullptr ? baker->GetTileSet(2) : nullptr;
}

HMetalTexture* TileTexture()
{
    TextureDesc desc;
    desc.pixelFormat = 29; // RGBA8, as the baker's tiles
    desc.width = desc.height = 4;
    HMetalTexture* texture = HMetalDevice::GetInstance()->CreateTexture(nullptr, desc);
    if (texture == nullptr)
        return nullptr;
    // 16 texels of 4 bytes make 64 bytes, uploaded as 4 rows of 16 bytes, which is the last
    // argument of the upload.
    std::vector<uint8_t> texels;
    for (int i = 0; i < 16; ++i)
        texels.insert(texels.end(), LandscapeFrameProbe::kTexel, LandscapeFrameProbe::kTexel + 4);
    texture->ReplaceBytes({0, 0, 4, 4}, 0, texels.data(), 16);
    return texture;
}
} // namespace

void LandscapeFrameProbe::OnDisplayFrame(uint32_t frame)
{
    if (frame == kSetUpFrame)
        SetUp();
    // The three frames since set-up leave the application time to draw the tile with the new
    // camera before the canvas is read.
    if (frame == kReadFrame && failure.empty())
        ReadCanvas();
    // Not tied to the failure text, so whatever set-up managed to build is still taken down.
    if (frame == kReadFrame)
        TakeDown();
}

void LandscapeFrameProbe::SetUp()
{
    XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance();
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    LandTileSet* tiles = MiddleTiles();
    // Returning here leaves the probe's camera null, which later tells the take-down that the
    // layer's camera was never replaced.
    if (resources == nullptr || renderer == nullptr || tiles == nullptr)
    {
        failure = "the resource manager, the renderer or the baker's middle layer";
        return;
    }
    IXBaseResourceDescriptor* damagedLand = resources->FindResource("DamagedLand");
    bundleResources = resources->FindResource("WSLandscapeBG") != nullptr &&
                      resources->FindResource("WSLandscapeMID") != nullptr &&
                      resources->FindResource("WSLandscapeFG") != nullptr && damagedLand != nullptr &&
                      damagedLand->GetResourceType() == kResourceType_Bitmap;

    // The baker's steps for a layer: its grid, its tiles, its geometry.
    tiles->SizeGrid(2, 1024, 512, 512);
    // Only tile 0 of the two gets a texture, and its opaque count of 16 matches the 4 by 4 texels,
    // all of them covered. This has to be in place before the geometry is built from the grid.
    LandTile& tile = tiles->GetGrid().GetTile(0);
    tile.texture = TileTexture();
    tile.opaqueCount = 16;
    tiles->BuildGeometry(nullptr);

    WS_GeoSet& geoSet = tiles->GetGrid().GetLayerGeometry().GetGeoSet();
    layerResourceTaken = geoSet.GetLayerResource() != nullptr;
    auto* instance = dynamic_cast<XGraphBasedInstance*>(geoSet.GetLayerResource());
    SceneScript* script = renderer->GetSceneScript();
    SceneLayer* layer = script != nullptr ? script->FindLayer(kLayer) : nullptr;
    XGroup* root = instance != nullptr ? instance->GetRootGroup() : nullptr;
    // Two links are checked, shape under root and root under layer, since the shape is reached
    // from the layer only through both.
    shapeInLayer = geoSet.GetShape() != nullptr && root != nullptr && layer != nullptr &&
                   XrmIndexOfChild(root, static_cast<IXSerializable*>(geoSet.GetShape())) >= 0 &&
                   XrmIndexOfChild(layer->GetGroup(), static_cast<IXSerializable*>(root)) >= 0;
    const XLandscapeGeomSet* set = geoSet.GetGeometrySet();
    // The shape must point at this very set, not merely at one like it. Two cells with one listed
    // index show that both tiles have a place but only the textured one is listed.
    setFilled = set != nullptr && geoSet.GetShape() != nullptr &&
                geoSet.GetShape()->m_geometry.Get() == static_cast<const IXSerializable*>(set) &&
                set->m_numCells == 2 && set->m_numLinearIndex == 1;
    if (!layerResourceTaken || !shapeInLayer || !setFilled)
    {
        failure = "the layer's resource, shape or set";
        return;
    }
    // Puts the water far below the tile, whose lowest edge is at y -256.
    geoSet.SetWaterLevel(-100000.0f);

    // Tile 0 spans x -512 .. 0, y -256 .. 256: the camera sees its middle half.
    m_gameCamera = renderer->GetLayerCamera(kLayer);
    // The game's camera is fetched above, before the layer is given this one; the other order
    // would save the probe's own camera and lose the game's.
    HuxPtr<IXCamera> made;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, made.ReceiveVoid());
    m_camera = static_cast<XCamera*>(made.Get());
    // The view covers x -384 to -128 and y -128 to 128, a square of 256 units inside the tile's
    // 512. The canvas centre therefore falls on (-256, 0), and a quarter of the width falls on x
    // -320, so both pixels read later lie well within the tile.
    m_camera->SetProjection({-384.0f, -128.0f, -128.0f, 128.0f, -10.0f, 10.0f, 1, 0});
    m_camera->SetViewMatrix({{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}});
    renderer->SetLayerCamera(kLayer, m_camera);
}

void LandscapeFrameProbe::ReadCanvas()
{
    // The GPU must have finished drawing before the texture's bytes are read on the CPU, or the
    // pixels could be from an unfinished frame.
    HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs);
    IXMetalRenderContext* context = XMetalRenderManager::GetInstance()->GetRenderContext();
    XTextureMap* map = context != nullptr ? context->FindRenderTexture("DRS_MainColour") : nullptr;
    const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
    const auto* texture = image != nullptr ? static_cast<const HMetalTexture*>(image->m_texture) : nullptr;
    // An unreadable canvas leaves the pixel list empty and sets no failure text, so the list's
    // size has to be checked before its entries are used.
    if (texture == nullptr || !texture->GetMTLTexture())
        return;
    const uint32_t width = uint32_t(texture->GetMTLTexture()->width());
    const uint32_t height = uint32_t(texture->GetMTLTexture()->height());
    for (const auto& [x, y] : {std::pair{width / 2, height / 2}, std::pair{width / 4, height / 4}})
    {
        std::vector<uint8_t> rgba(4, 0);
        texture->GetBytes(rgba.data(), 4, {x, y, 1, 1}, 0);
        pixels.push_back(rgba);
    }
}

void LandscapeFrameProbe::TakeDown()
{
    // The probe's camera is non-null only once set-up has got as far as replacing the layer's, so
    // a game camera that was never saved is not written back as null. The layer is given its
    // camera before both references are dropped.
    if (XMetalRenderManager* renderer = XMetalRenderManager::GetInstance(); renderer != nullptr && m_camera)
        renderer->SetLayerCamera(kLayer, m_gameCamera.Get());
    m_camera.Reset();
    m_gameCamera.Reset();
    if (LandTileSet* tiles = MiddleTiles())
    {
        // Frames already submitted may still use the tile's texture and geometry, so the GPU is
        // waited for before they are reset.
        HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs);
        tiles->Reset();
        tiles->GetGrid().GetLayerGeometry().Reset();
    }
    // Reached even when there was no renderer or tile set: it says the take-down ran, not that
    // there was something to remove.
    tornDown = true;
}
} // namespace StartupTest
