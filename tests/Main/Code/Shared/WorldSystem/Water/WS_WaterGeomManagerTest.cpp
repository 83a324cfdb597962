// The water manager over the bundle's scene script: the water camera and the normalised level,
// the wave strength against the wind, the quality switch, and the sets after one update.
#include <gtest/gtest.h>

#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "ShippedWaterLayers.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/WS_GeometryCallbacks.h"
#include "WorldSystem/Water/WS_WaterGeomManager.h"
#include "XBase/Huxmo.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/passes/XPassRenderTarget.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/nodes/XGroup.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/shaderinstances/XPsProxyTexture.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/textures/XTextureMap.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/instances/XGraphBasedInstance.h"

#include <string>

using namespace NodeTest;

namespace
{
class Water : public WorldNodes
{
protected:
    void SetUp() override
    {
        WorldNodes::SetUp();
        script = BundleSceneScript(1024, 768);
        XMetalRenderManager::GetInstance()->SetSceneScript(script.Get());
        water().Reset();
    }
    void TearDown() override
    {
        water().Reset();
        WS_System::GetInstance()->SetWind(0.0f);
        XMetalRenderManager::GetInstance()->SetSceneScript(nullptr);
        WorldNodes::TearDown();
    }
    static WS_WaterGeomManager& water() { return WS_System::GetInstance()->GetWaterManager(); }
    // The reflection pass gets the target the renderer would give it.
    void GiveReflectionTarget()
    {
        ScenePass* pass = script->FindPass("WaterReflectionPassBack");
        ASSERT_NE(pass, nullptr);
        pass->SetRenderTarget(XPassRenderTarget::Make(nullptr).Get());
    }
    // The game's world camera on the water layer: here an orthographic view of the whole
    // world height, so a world y maps to (y + 2048) / 4096 of the screen.
    void GiveWaterCamera()
    {
        HuxPtr<IXCamera> made;
        ASSERT_TRUE(SUCCEEDED(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, made.ReceiveVoid())));
        camera = static_cast<XCamera*>(made.Get());
        camera->SetProjection({-4096.0f, 4096.0f, -2048.0f, 2048.0f, -5000.0f, 5000.0f, 1, 0});
        camera->SetPosition({0.0f, 0.0f, 0.0f});
        camera->SetTarget({0.0f, 0.0f, -1.0f});
        ASSERT_EQ(XMetalRenderManager::GetInstance()->SetLayerCamera("WaterPassBack:DRL_WaterLayer", camera.Get()), S_OK);
    }
    // The four layers as the render scene calls the callbacks the game registers: back,
    // front, back, front.
    void BuildLayers()
    {
        for (uint32_t side : {0u, 1u, 0u, 1u})
            (side == 0 ? WS_CreateWaterGeometryBack : WS_CreateWaterGeometryFront)(nullptr);
        ASSERT_TRUE(water().HasWaterLayers());
    }
    bool Enabled(const char* pass) const { return script->FindPass(pass)->IsEnabled(); }

    // The render manager the game draws through.
    DrawRig rig;
    HuxPtr<SceneScript> script;
    HuxPtr<XCamera> camera;
};
} // namespace

TEST_F(Water, TheNormalisedLevelNeedsTheWaterCamera)
{
    EXPECT_EQ(Bits(water().GetNormalisedWaterLevel()), Bits(0.0f)) << "no camera before the start-up";
    GiveWaterCamera();
    EXPECT_FALSE(water().Initialise()) << "the reflection pass has no target yet";
    GiveReflectionTarget();
    ASSERT_TRUE(water().Initialise());
    const struct
    {
        float level;
        float normalised;
    } cases[] = {{-2048.0f, 0.0f}, {2048.0f, 1.0f}, {-1920.0f, 0.03125f}, {0.0f, 0.5f}};
    for (const auto& c : cases)
    {
        water().SetWaterLevel(c.level);
        EXPECT_EQ(Bits(water().GetNormalisedWaterLevel()), Bits(c.normalised)) << c.level;
    }
}

TEST_F(Water, TheGameSwitchesTheWaterPassesOffUntilTheBakedWorld)
{
    GiveReflectionTarget();
    BuildLayers();
    ASSERT_TRUE(water().Initialise());
    EXPECT_FALSE(water().ArePassesEnabled());
    for (const char* pass : {"WaterPassBack", "WaterPassFront", "WaterReflectionPassBack", "WaterReflectionPassFront"})
        EXPECT_FALSE(Enabled(pass)) << pass;
    water().SetPassesEnabled(true);
    EXPECT_TRUE(Enabled("WaterPassBack"));
}

TEST_F(Water, TheRecordsAreBuiltHighThenLowWithTheirQuads)
{
    GiveReflectionTarget();
    BuildLayers();
    using R = WS_WaterGeomManager;
    EXPECT_STREQ(water().GetShaderLibraryName(R::kBackHigh), "WSWater");
    EXPECT_STREQ(water().GetShaderLibraryName(R::kBackLow), "WSWaterLow");
    EXPECT_STREQ(water().GetShaderName(R::kFrontLow), "WSWaterFront");
    EXPECT_STREQ(water().GetShaderName(R::kBackHigh), "WSWaterBack");
    EXPECT_EQ(water().GetLayerMode(R::kBackHigh), 2u);
    EXPECT_EQ(water().GetLayerMode(R::kFrontLow), 1u);
    const XWaterGeomSet* front = water().GetWaterSet(R::kFrontHigh);
    ASSERT_EQ(front->m_numIndices, 6u);
    const float* v = reinterpret_cast<const float*>(front->m_vertexData.GetData());
    EXPECT_EQ(Bits(v[0]), Bits(-13000.0f));
    EXPECT_EQ(Bits(v[2]), Bits(2500.0f)) << "front near";
    EXPECT_EQ(Bits(v[5]), Bits(0.0f)) << "front far";
    const float* b = reinterpret_cast<const float*>(water().GetWaterSet(R::kBackLow)->m_vertexData.GetData());
    EXPECT_EQ(Bits(b[5]), Bits(-10000.0f)) << "back far";
    const uint32_t* i = reinterpret_cast<const uint32_t*>(front->m_indexData.GetData());
    EXPECT_EQ(std::vector<uint32_t>(i, i + 6), (std::vector<uint32_t>{0, 1, 2, 2, 3, 1}));
}

TEST_F(Water, TheWaveStrengthFollowsTheWindWithinItsBound)
{
    GiveReflectionTarget();
    BuildLayers();
    water().SetPassesEnabled(true);
    ASSERT_TRUE(water().Initialise());
    water().SetPassesEnabled(true);
    const struct
    {
        float wind;
        float strength;
    } cases[] = {{0.0f, 0.5f}, {-0.2f, -0.5f}, {0.75f, 0.75f}, {-3.0f, -1.0f}, {2.0f, 1.0f}};
    for (const auto& c : cases)
    {
        WS_System::GetInstance()->SetWind(c.wind);
        ASSERT_TRUE(water().Update());
        EXPECT_EQ(Bits(water().GetWaveStrength()), Bits(c.strength)) << c.wind;
    }
}

TEST_F(Water, LowQualityDrawsNoReflection)
{
    GiveReflectionTarget();
    BuildLayers();
    ASSERT_TRUE(water().Initialise());
    water().SetPassesEnabled(true);
    water().SetHighQuality(false);
    ASSERT_TRUE(water().Update());
    EXPECT_FALSE(Enabled("WaterReflectionPassBack"));
    EXPECT_FALSE(Enabled("WaterReflectionPassFront"));
    using R = WS_WaterGeomManager;
    const XWaterGeomSet* low = water().GetWaterSet(R::kBackLow);
    EXPECT_EQ(Bits(low->m_backgroundReflectionLevels.x), Bits(0.0f)) << "no reflection levels";
    EXPECT_EQ(Bits(low->m_backgroundReflectionLevelsDepthNormalized.x), Bits(1.0f));
    EXPECT_EQ(Bits(low->m_specularExp), Bits(15.0f)) << "the low set is the one filled";
    EXPECT_EQ(Bits(water().GetWaterSet(R::kBackHigh)->m_specularExp), Bits(16.0f)) << "the high set is left";
}

TEST_F(Water, OneUpdateFillsTheSetsFromTheEnvironment)
{
    GiveWaterCamera();
    GiveReflectionTarget();
    BuildLayers();
    ASSERT_TRUE(water().Initialise());
    water().SetPassesEnabled(true);
    ASSERT_TRUE(water().GetEnvironment().SerialiseIn(
        Parse(R"({"WS_Environment": {"m_TileMultA": 2, "m_TileMultB": 0.5, "m_SpeedMultA": 3, "m_SpeedMultB": 1,
                  "m_NormalMapMult": 2, "m_FinalNormalMult": 1, "m_MinWindModifier": 0.5, "m_SpecularExp": 7}})")));
    WS_System::GetInstance()->SetWind(0.0f);
    ASSERT_TRUE(water().Update());
    using R = WS_WaterGeomManager;
    const XWaterGeomSet* back = water().GetWaterSet(R::kBackHigh);
    EXPECT_EQ(Bits(back->m_tileA.x), Bits(130.0f));
    EXPECT_EQ(Bits(back->m_tileA.y), Bits(20.0f));
    EXPECT_EQ(Bits(back->m_tileB.x), Bits(32.5f));
    EXPECT_EQ(Bits(back->m_speedA.x), Bits(0.05f * (3.0f * 0.5f * 1.0f)));
    EXPECT_EQ(Bits(back->m_speedB.y), Bits(0.1f * 0.5f));
    EXPECT_EQ(Bits(back->m_normalMapMultA.x), Bits(1.0f));
    EXPECT_EQ(Bits(back->m_normalMapMultA.y), Bits(1.0f));
    EXPECT_EQ(Bits(back->m_finalNormalMult.x), Bits(0.5f));
    EXPECT_EQ(Bits(back->m_vertexNormalMult.x), Bits(0.0f));
    EXPECT_EQ(Bits(back->m_specularExp), Bits(7.0f));
    EXPECT_EQ(Bits(back->m_modelMatrix.m[3][1]), Bits(-1920.0f));
    // No background object has an instance: every slot stays empty.
    EXPECT_EQ(Bits(back->m_backgroundReflectionLevels.w), Bits(1.0f));
    EXPECT_EQ(Bits(back->m_backgroundReflectionLevelsDepthNormalized.w), Bits(1.0f));
    // The screen levels come from the water camera (orthographic: depth changes nothing).
    EXPECT_EQ(Bits(back->m_waterLevel), Bits(0.03125f));
    EXPECT_EQ(Bits(back->m_waterFrontLevel), Bits(0.03125f));
    EXPECT_EQ(Bits(water().GetWaterSet(R::kFrontHigh)->m_waterLevel), Bits(0.03125f));
}

TEST_F(Water, AnObjectInTheCameraPlaneLeavesItsReflectionSlotEmpty)
{
    GiveWaterCamera();
    GiveReflectionTarget();
    BuildLayers();
    ASSERT_TRUE(water().Initialise());
    water().SetPassesEnabled(true);
    // A shipped image's instance stands for the mesh instance the backdrop load makes.
    ShippedWaterLayers shipped(script.Get());
    for (uint32_t i : {0u, 1u})
    {
        BackgroundObject& object = water().GetEnvironment().GetBackgroundObject(i);
        IXResourceInstance* instance = nullptr;
        ASSERT_EQ(XGraphicalResourceManager::GetInstance()->QueryResource("Waterbump", &instance,
                                                                          "BackgroundPass:WS_Background", 0),
                  S_OK);
        object.SetInstance(instance);
        object.m_Position = {0.0f, 100.0f, i == 0 ? 0.0f : -1000.0f, 1.0f};
    }
    water().MarkWorldStarted();
    ASSERT_TRUE(water().Update());
    const XWaterGeomSet* back = water().GetWaterSet(WS_WaterGeomManager::kBackHigh);
    // Object 1 at y 100 over the water (-1820 in the world) fills the lowest slot; object 0
    // at depth 0 adds none.
    EXPECT_EQ(Bits(back->m_backgroundReflectionLevels.x), Bits((-1820.0f / 2048.0f + 1.0f) / 2.0f));
    EXPECT_EQ(Bits(back->m_backgroundReflectionLevels.y), Bits(1.0f));
    EXPECT_EQ(Bits(back->m_backgroundReflectionLevelsDepthNormalized.y), Bits(1.0f));
    const float depth = back->m_backgroundReflectionLevelsDepthNormalized.x;
    EXPECT_TRUE(depth - depth == 0.0f) << "finite";
}

// The render scene's own path: the shipped layers are queried, each instance's callback builds
// the record's set, shader and shape, and the shape hangs below the instance's root group.
TEST_F(Water, TheShippedLayersGetTheirShadersAndShapes)
{
    GiveReflectionTarget();
    ShippedWaterLayers shipped(script.Get());
    water().RequestWaterLayers();
    ASSERT_TRUE(water().HasWaterLayers());
    using R = WS_WaterGeomManager;
    const struct
    {
        R::Record record;
        const char* library;
        const char* vertex;
        const char* fragment;
        const char* name;
        uint32_t textures;
    } cases[] = {
        {R::kBackHigh, "WSWater", "Root.System.WSWaterV.Vert", "Root.System.WSWaterF.Frag", "WSWaterBack", 4},
        {R::kFrontHigh, "WSWater", "Root.System.WSWaterV.Vert", "Root.System.WSWaterF.Frag", "WSWaterFront", 4},
        {R::kBackLow, "WSWaterLow", "Root.System.WSWaterLowV.Vert", "Root.System.WSWaterLowF.Frag", "WSWaterBack", 2},
        {R::kFrontLow, "WSWaterLow", "Root.System.WSWaterLowV.Vert", "Root.System.WSWaterLowF.Frag", "WSWaterFront",
         2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.record);
        const WS_WaterShape& built = water().GetWaterShape(c.record);
        XPsShaderInstance* shader = built.GetShader();
        ASSERT_NE(shader, nullptr);
        EXPECT_STREQ(static_cast<const char*>(shader->m_libraryName), c.library);
        EXPECT_STREQ(static_cast<const char*>(shader->m_name), c.name);
        EXPECT_EQ(Bits(shader->m_version), Bits(0.0f));
        EXPECT_EQ(shader->GetTransparencyKind(), 1u);
        XPsShaderPrototype* prototype = shader->GetPrototypeObject();
        ASSERT_NE(prototype, nullptr);
        ASSERT_EQ(prototype->GetProgramCount(), 2u);
        EXPECT_EQ(shader->m_shaderAttributes.GetCount(), 2u);
        EXPECT_EQ(built.GetCullFace()->m_cullMode, 0u);
        EXPECT_EQ(built.GetDepthTest()->m_compareFunction, 1u);
        EXPECT_TRUE(built.GetDepthTest()->m_enable);
        for (const char* uniform : {"ViewProjM", "ModelView", "ViewMatrix"})
            EXPECT_NE(shader->FindUniform(uniform), nullptr) << uniform;
        ASSERT_EQ(shader->GetTextureCount(), c.textures);
        const std::vector<std::string> names =
            c.textures == 4 ? std::vector<std::string>{"_BumpMap", "_NormalMap", "_Fresnel", "_ReflectionTex"}
                            : std::vector<std::string>{"_BumpMap", "_Fresnel"};
        for (uint32_t i = 0; i < c.textures; ++i)
        {
            XPsTextureReference* texture = shader->GetTexture(i);
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(std::string(static_cast<const char*>(texture->m_psParameterName)), names[i]);
            if (names[i] == "_ReflectionTex")
            {
                EXPECT_EQ(texture->GetClass(), XPsProxyTexture::GetStaticClass());
                continue;
            }
            XTextureMap* map = texture->GetTextureMap();
            ASSERT_NE(map, nullptr);
            EXPECT_NE(map->m_texture.Get(), nullptr) << names[i] << ": the shipped image";
            EXPECT_EQ(map->m_addressModeS, 1u);
            EXPECT_EQ(map->m_minFilter, 2u);
            EXPECT_EQ(map->m_mipFilter, 0u);
        }
        XPsShape* shape = built.GetShape();
        ASSERT_NE(shape, nullptr);
        EXPECT_STREQ(static_cast<const char*>(shape->m_name), "XWaterShape");
        EXPECT_EQ(shape->m_geometry.Get(), static_cast<IXSerializable*>(water().GetWaterSet(c.record)));
        auto* layer = dynamic_cast<XGraphBasedInstance*>(water().GetWaterLayer(c.record));
        ASSERT_NE(layer, nullptr);
        XGroup* group = layer->GetRootGroup();
        ASSERT_NE(group, nullptr);
        bool found = false;
        for (uint32_t i = 0; i < group->GetChildCount(); ++i)
            found = found || group->GetChild(i) == static_cast<IXSerializable*>(shape);
        EXPECT_TRUE(found) << "the shape is below the layer instance";
    }
    water().Reset();
}

// The world start loads the backdrop: the sky box and the silhouettes are queried (shipped
// images stand for their meshes here), the transparent background pass goes on; each update
// places them (the silhouettes rise with the water, the sky box follows its flag); the world's
// release lets them go and switches the pass off.
TEST_F(Water, TheBackdropIsLoadedPlacedAndReleasedWithTheWorld)
{
    GiveWaterCamera();
    GiveReflectionTarget();
    ShippedWaterLayers shipped(script.Get());
    BuildLayers();
    ASSERT_TRUE(water().Initialise());
    water().SetPassesEnabled(true);
    WS_Environment& environment = water().GetEnvironment();
    environment.m_SkyboxName = "Water Fresnel_RGB";
    BackgroundObject& shown = environment.GetBackgroundObject(0);
    shown.m_MeshName = "Waterbump";
    shown.m_bVisible = true;
    shown.m_Position = {10.0f, 100.0f, -50.0f, 1.0f};
    shown.m_DefaultScale = {2.0f, 3.0f, 4.0f};
    environment.GetBackgroundObject(1).m_MeshName = "WaterNMB";
    environment.GetBackgroundObject(2).m_MeshName = "no such mesh";
    water().SetWaterLevel(-1000.0f);
    water().MarkWorldStarted();
    ASSERT_TRUE(water().Update());

    EXPECT_TRUE(Enabled("DRP_TransBG"));
    EXPECT_EQ(water().GetFishTank(), nullptr) << "no fish tank ships";
    IXResourceInstance* skybox = water().GetSkybox();
    ASSERT_NE(skybox, nullptr);
    EXPECT_EQ(Bits(skybox->GetPosition()->y), Bits(0.0f));
    EXPECT_EQ(skybox->GetVisibility(), 1u);
    IXResourceInstance* silhouette = shown.GetInstance();
    ASSERT_NE(silhouette, nullptr);
    EXPECT_EQ(Bits(silhouette->GetPosition()->x), Bits(10.0f));
    // Placed by the water's model matrix, which the end of each update moves to the level.
    EXPECT_EQ(Bits(silhouette->GetPosition()->y), Bits(100.0f)) << "the matrix before any update";
    EXPECT_EQ(Bits(silhouette->GetPosition()->z), Bits(-50.0f));
    EXPECT_EQ(Bits(silhouette->GetScale()->y), Bits(3.0f));
    EXPECT_EQ(silhouette->GetVisibility(), 1u);
    ASSERT_NE(environment.GetBackgroundObject(1).GetInstance(), nullptr);
    EXPECT_EQ(environment.GetBackgroundObject(1).GetInstance()->GetVisibility(), 0u) << "not visible";
    EXPECT_EQ(environment.GetBackgroundObject(2).GetInstance(), nullptr);
    EXPECT_TRUE(shown.m_bUniformsResolved) << "looked for once, even without a material";

    ASSERT_TRUE(water().Update());
    EXPECT_EQ(Bits(silhouette->GetPosition()->y), Bits(-900.0f)) << "above the water by its height";

    // The water rises: the silhouette with it, an update later; the sky box hides with its flag.
    water().SetWaterLevel(-500.0f);
    water().SetSkyboxShown(false);
    ASSERT_TRUE(water().Update());
    EXPECT_EQ(skybox->GetVisibility(), 0u);
    ASSERT_TRUE(water().Update());
    EXPECT_EQ(Bits(silhouette->GetPosition()->y), Bits(-400.0f));

    water().ReleaseWorld();
    EXPECT_EQ(water().GetSkybox(), nullptr);
    EXPECT_EQ(shown.GetInstance(), nullptr);
    EXPECT_FALSE(shown.m_bUniformsResolved);
    EXPECT_FALSE(Enabled("DRP_TransBG"));
}

// The editor draws its water at once: its sets take layer mode 3, the passes stay on, and the
// sea does not follow the wind (only the game runs it), though the bound still holds.
TEST_F(Water, TheEditorsWaterIsModeThreeAndKeepsItsPassesOn)
{
    RunMode editor(1);
    GiveReflectionTarget();
    BuildLayers();
    for (WS_WaterGeomManager::Record r : {WS_WaterGeomManager::kBackHigh, WS_WaterGeomManager::kFrontHigh,
                                          WS_WaterGeomManager::kBackLow, WS_WaterGeomManager::kFrontLow})
        EXPECT_EQ(water().GetLayerMode(r), 3u) << r;
    ASSERT_TRUE(water().Initialise());
    EXPECT_TRUE(water().ArePassesEnabled());
    EXPECT_TRUE(Enabled("WaterPassBack"));
    WS_System::GetInstance()->SetWind(-0.75f);
    ASSERT_TRUE(water().Update());
    EXPECT_EQ(Bits(water().GetWaveStrength()), Bits(1.0f));
}

// The application's display change reaches the water through the world system's refresh of its
// render targets: the reflection passes are flagged and the reflection is bound again.
TEST_F(Water, TheWorldSystemsDisplayRefreshReachesTheWater)
{
    GiveReflectionTarget();
    BuildLayers();
    ASSERT_TRUE(water().Initialise());
    for (const char* pass : {"WaterReflectionPassBack", "WaterReflectionPassFront"})
        script->FindPass(pass)->SetUserFlag(0);
    WS_System::GetInstance()->MarkResized();
    WS_System::GetInstance()->RefreshRenderTargets();
    for (const char* pass : {"WaterReflectionPassBack", "WaterReflectionPassFront"})
        EXPECT_EQ(script->FindPass(pass)->GetUserFlag(), 1u) << pass;
}

// The world system outlives a game, its scene script does not: a game stopped and another
// started gives the render manager a script of its own while the water manager keeps its set-up.
// Its next update sets the new script up as the first was (the reflection camera on its
// reflection passes and layers, the new water camera on its fish tanks, the water passes off
// until the baked world) and from then on drives the new script's passes, never the freed ones.
TEST_F(Water, AScriptMadeAgainUnderTheManagerIsSetUpAndHasItsOwnPassesDriven)
{
    GiveWaterCamera();
    GiveReflectionTarget();
    BuildLayers();
    ASSERT_TRUE(water().Initialise());
    water().SetPassesEnabled(true);
    ASSERT_TRUE(water().Update());
    ASSERT_NE(script->FindPass("WaterReflectionPassBack")->GetCamera(), nullptr);

    script = BundleSceneScript(1024, 768);
    XMetalRenderManager::GetInstance()->SetSceneScript(script.Get()); // the first script is freed
    GiveWaterCamera();
    GiveReflectionTarget();
    ASSERT_TRUE(water().Update());
    EXPECT_FALSE(water().ArePassesEnabled()) << "off until the new world is baked, as at the first start";
    for (const char* pass : {"WaterPassBack", "WaterPassFront", "WaterReflectionPassBack", "WaterReflectionPassFront"})
        EXPECT_FALSE(Enabled(pass)) << pass;
    XCamera* reflection = script->FindPass("WaterReflectionPassBack")->GetCamera();
    ASSERT_NE(reflection, nullptr);
    EXPECT_EQ(script->FindPass("WaterReflectionPassFront")->GetCamera(), reflection);
    for (const char* layer :
         {"WaterReflectionPassBack:WaterReflectionLayer", "WaterReflectionPassFront:WaterReflectionLayer"})
        EXPECT_EQ(script->FindLayer(layer)->GetCamera(), reflection) << layer;
    EXPECT_EQ(script->FindLayer("FishTankPass:FishTank")->GetCamera(), camera.Get()) << "the new water camera";
    EXPECT_NE(script->FindLayer("FishTankPass:BG_Copy_Layer")->GetCamera(), nullptr);

    water().SetPassesEnabled(true);
    EXPECT_TRUE(Enabled("WaterPassBack"));
    water().SetHighQuality(false);
    ASSERT_TRUE(water().Update());
    EXPECT_FALSE(Enabled("WaterReflectionPassBack")) << "the quality switch drives the new script's passes";
    water().SetWaterLevel(0.0f);
    EXPECT_EQ(Bits(water().GetNormalisedWaterLevel()), Bits(0.5f));
    EXPECT_EQ(Bits(water().GetWaterSet(WS_WaterGeomManager::kBackLow)->m_waterLevel), Bits(0.03125f))
        << "filled through the new water camera at the last update's level";
}
