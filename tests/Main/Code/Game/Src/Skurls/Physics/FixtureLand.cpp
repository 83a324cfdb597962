/*
 * Draws land straight into the collision map's bits and builds the mask service on top of it. Fill
 * and Clear take landscape coordinates and convert them to map cells, while IsLand asks the map in
 * world coordinates. A Scene uses the shared world system, resource manager and water level, so
 * its destructor has to put them back for the next test.
 */
#include "FixtureLand.h"

#include <gtest/gtest.h>

#include "Collision/MaskTestKit.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/Huxmo.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "XRender/scenescript/SceneScript.h"

namespace FixtureLand
{
namespace
{
WS_CollisionManager& Map()
{
    return *WS_System::GetInstance()->GetCollisionManager();
}
} // namespace

void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    for (int32_t y = y0; y <= y1; ++y)
    {
        for (int32_t x = x0; x <= x1; ++x)
        {
            // Landscape (x, y) is world (x, -y).
            const int32_t c = x + WS_CollisionManager::kOriginX;
            const int32_t r = -y + WS_CollisionManager::kOriginY;
            if (c < 0 || c >= WS_CollisionManager::kMapWidth || r < 0 || r >= WS_CollisionManager::kMapHeight)
                continue;
            // Each cell is one bit, lowest bit first: column 13 is bit 5 of byte 1 in its row.
            // Cells outside the map were skipped above, so shapes may overlap its edge.
            Map().GetSolidPlane()[size_t(r) * WS_CollisionManager::kRowBytes + size_t(c / 8)] |=
                uint8_t(1u << (c % 8));
        }
    }
}

void Clear(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    for (int32_t y = y0; y <= y1; ++y)
    {
        for (int32_t x = x0; x <= x1; ++x)
        {
            const int32_t c = x + WS_CollisionManager::kOriginX;
            const int32_t r = -y + WS_CollisionManager::kOriginY;
            if (c < 0 || c >= WS_CollisionManager::kMapWidth || r < 0 || r >= WS_CollisionManager::kMapHeight)
                continue;
            Map().GetSolidPlane()[size_t(r) * WS_CollisionManager::kRowBytes + size_t(c / 8)] &=
                uint8_t(~(1u << (c % 8)));
        }
    }
}

bool IsLand(int32_t x, int32_t y)
{
    return Map().IsPointSolid(x, -y);
}

struct Scene::Resources
{
    MaskTestKit::MountedBundle bundle;
    XGraphicalResourceManager* manager = nullptr;
    HuxPtr<SceneScript> script;
};

Scene::Scene() : m_resources(std::make_unique<Resources>())
{
    // Fill only sets bits, so land left by an earlier user has to be wiped first.
    Map().Reset();
    const int32_t top = int32_t(kFloorTop);
    Fill(-1000, top, -600, top + 20);
    // Integer division raises the top one pixel for every two columns: 100 at x -500, 99 at x -498
    // and 0 at x -300.
    for (int32_t x = -500; x <= -300; ++x)
        Fill(x, top - (x + 500) / 2, x, top + 20);
    Fill(-200, top, -1, top + 20);
    Fill(0, top - 1, 100, top + 20);
    Fill(150, top, 400, top + 20);
    Fill(250, 0, 259, top);
    Fill(500, int32_t(kLedgeTop), 600, int32_t(kLedgeTop) + 5);
    Fill(700, top, 900, top + 20);
    Fill(700, -40, 900, int32_t(kCaveRoof));
    Fill(950, top, 1100, top + 20);
    Fill(1000, -WS_CollisionManager::kOriginY, 1009, top);

    MaskTestKit::StartClasses();
    m_resources->manager = XGraphicalResourceManager::GetInstance();
    m_resources->script = MaskTestKit::SheetLayerScript();
    m_resources->manager->SetSceneScript(m_resources->script);
    EXPECT_EQ(m_resources->manager->LoadBundle("bootBundles:/Core.bdl", nullptr, 0), S_OK);
    masks = HuxCreateObjectOf<CollisionMasks>();
    // The masks are built over several updates, so both are run up to four times. A failed
    // creation skips the loop and is reported by the check below.
    for (int step = 0; step < 4 && masks; ++step)
    {
        masks->UpdateEveryFrame(0.0f);
        masks->UpdateScheduled(0.0f);
    }
    EXPECT_TRUE(masks && masks->GetBuildState() == CollisionMasks::kState_Ready);
}

Scene::~Scene()
{
    // The masks go first, while the manager and its bundle still exist. The mounted storage is a
    // member of m_resources and is destroyed only after this body, so it is there for the unload.
    // The singleton is released last, once the script is detached.
    masks.Reset();
    m_resources->manager->ShutdownQueuedInstances();
    m_resources->manager->UnloadBundle("bootBundles:/Core.bdl");
    m_resources->manager->SetSceneScript(nullptr);
    m_resources->script.Reset();
    Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager);
    Map().Reset();
    BaseTurnStats::SetWaterLevel(false, -2048.0f);
}

void Scene::SetWater(float landscapeY)
{
    // Landscape y grows downwards and world y upwards, hence the sign.
    BaseTurnStats::SetWaterLevel(false, -landscapeY);
}
} // namespace FixtureLand
