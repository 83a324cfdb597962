// The destruction manager's test fixture over the bundle's scene script: a render manager, the
// world system, a collision map whose read-back copies nothing, theme textures found by any
// name, and the steps the first world updates take.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Destruction/WS_DestructionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/core/XSNew.h"
#include "XS/gamegeometry/XDamageGeomSet.h"
#include "XS/textures/XTextureMap.h"

namespace DestructionTest
{
using namespace NodeTest;
// The theme's textures: every name found, or none.
inline bool s_themeLoaded = true;
inline XTextureMap* ThemeTexture(const char*)
{
    if (!s_themeLoaded)
        return nullptr;
    HuxPtr<XTextureMap> map = XSMakeByRecord<XTextureMap>();
    return map.Detach();
}

// A read-back that copies nothing and always finishes.
class NoTarget final : public WS_CollisionReadback
{
public:
    bool Read(uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        ++reads;
        return true;
    }
    int reads = 0;
};

class Destruction : public WorldNodes
{
protected:
    void SetUp() override
    {
        WorldNodes::SetUp();
        if (XMetalRenderManager::GetInstance() == nullptr)
        {
            HuxRegisterClasses();
            IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XMetalRenderManager);
            ASSERT_NE(made, nullptr);
            renderer = static_cast<XMetalRenderManager*>(static_cast<IXTypedObject*>(made));
        }
        script = BundleSceneScript(1024, 768);
        XMetalRenderManager::GetInstance()->SetSceneScript(script.Get());
        WS_System* system = WS_System::GetInstance();
        if (system->GetRunTimeSceneGraph() == nullptr)
            system->Initialise(WS_System::kRunMode_Game, "", 0);
        collision().Reset();
        auto target = std::make_unique<NoTarget>();
        reads = target.get();
        collision().SetReadback(std::move(target));
        collision().StartForWorld();
        s_themeLoaded = true;
        WS_DestructionManager::SetTextureLookup(&ThemeTexture);
        manager().Shutdown();
    }
    void TearDown() override
    {
        manager().Shutdown();
        WS_DestructionManager::SetTextureLookup(nullptr);
        collision().SetReadback(nullptr);
        collision().Reset();
        XMetalRenderManager::GetInstance()->SetSceneScript(nullptr);
        renderer.Reset();
        // The world ends as the game's flow ends one: the explosions' world messages, which no
        // run-time update delivered here, go with it and do not fill the next world's queue.
        WS_System::GetInstance()->Reset();
        WorldNodes::TearDown();
    }
    static WS_DestructionManager& manager() { return WS_System::GetInstance()->GetDestructionManager(); }
    static WS_CollisionManager& collision() { return *WS_System::GetInstance()->GetCollisionManager(); }
    static uint32_t Messages() { return WS_System::GetInstance()->GetRunTimeSceneGraph()->GetMessageCount(); }

    // Started as the first world updates start it: pools, set, theme, land in every tile,
    // then the start-up countdown run out and its whole-map read-back done.
    void Start(bool theme = true)
    {
        ASSERT_TRUE(manager().Update());
        manager().CreateDamageGeometry(nullptr);
        ASSERT_NE(manager().GetGeometrySet(), nullptr);
        s_themeLoaded = theme;
        manager().LoadThemeTextures();
        std::vector<uint8_t> land(size_t(WS_CollisionManager::kPlaneBytes), 0xFF);
        manager().BuildTileMapFromMask(land.data());
        ASSERT_TRUE(manager().Update());
        ASSERT_TRUE(manager().Update());
        Frame();
        ASSERT_FALSE(collision().IsDirty());
    }
    // One logic step's world update, then the renderer's draw empties the set.
    void Frame(bool drawn = true)
    {
        manager().SetSimulationAdvanced(1);
        ASSERT_TRUE(manager().Update());
        collision().UpdateReadback();
        if (drawn)
            Drawn();
    }
    static void Drawn()
    {
        XDamageGeomSet* set = manager().GetGeometrySet();
        set->m_submissionQueueCount = set->m_submissionQueueCountBLAST = 0;
        set->m_submissionQueueCountOMG = set->m_submissionQueueCountGIRDER = 0;
    }
    static const WS_ExplosionRecord* Explode(float x, float y, float radius, int32_t force = 0,
                                             float strength = 0)
    {
        return manager().AddExplosion(force, 1.0f, x, y, 0.0f, radius, strength);
    }

    HuxPtr<XMetalRenderManager> renderer;
    HuxPtr<SceneScript> script;
    NoTarget* reads = nullptr;
};
} // namespace DestructionTest
