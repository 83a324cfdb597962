// The engine's own scene script, as the data tree ships it: it parses and validates with the
// host functions registered, defines every pass and layer the program finds by name, and its
// listing matches the golden file beside this test.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "SceneScriptTestKit.h"

namespace
{
using namespace SceneScriptTest;

const char* const kPasses[] = {
    "BackgroundPass", "WaterPassBack", "WaterPassFront", "WaterReflectionPassBack", "DRP_TransBG",
    "DRP_LightOverdraw", "EffectsPass", "UIPass", "PostProcessA", "BakePass", "CollisionPass", "DamagePass",
    "Pass_OMGOccluder", "EditorMouseSelection", "WorldEditor",
    // Passes that only the layer names bring in.
    "FWDP_Transparent", "WE_PostProcess", "WaterReflectionPassFront", "Pass_PrimScratch", "RandomGenerationPreview",
    "FishTankPass", "LoadingScreen",
};

const char* const kLayers[] = {
    "UIPass:PPL_NEWGUI_1", "UIPass:PPL_NEWGUI_2", "UIPass:PPL_NEWGUI_3", "UIPass:PPL_NEWGUI_4",
    "UIPass:PPL_NEWGUI_5", "UIPass:PPL_NEWGUI_6", "UIPass:PPL_NEWGUI_7", "UIPass:PPL_NEWGUI_1_OVERLAY",
    "UIPass:PPL_NEWGUI_2_OVERLAY", "UIPass:PPL_NEWGUI_3_OVERLAY", "UIPass:PPL_NEWGUI_4_OVERLAY",
    "UIPass:PPL_NEWGUI_5_OVERLAY", "UIPass:PPL_NEWGUI_6_OVERLAY", "UIPass:PPL_NEWGUI_7_OVERLAY",
    "UIPass:PPL_NAME_PLATES", "PostProcessA:PPL_GUI_1", "PostProcessA:PPL_GUI_2", "PostProcessA:PPL_GUI_NEW",
    "PostProcessA:CombineLayers", "PostProcessA:PPL_Last", "PostProcessA:PPL_Debug",
    "PostProcessA:ParticlesAdditive", "PostProcessA:PPL_ScriptEditor", "PostProcessA:PPL_Cursors",
    "PostProcessA:PPL_Fade", "PostProcessA:PPL_LoadingScreen", "WE_PostProcess:CombineLayers",
    "EffectsPass:EffectsLayer", "FWDP_Transparent:PPL_GUIGAMEBG", "FWDP_Transparent:PPL_GUIGAMEFG",
    "FWDP_Transparent:WS_RenderGeometry_Wind", "FWDP_Transparent:ParticlesBack", "FWDP_Transparent:ParticlesFront",
    "FWDP_Transparent:ParticlesAdditive", "FWDP_Transparent:WS_LandscapeBG", "FWDP_Transparent:WS_LandscapeMID",
    "FWDP_Transparent:WS_LandscapeFG", "FWDP_Transparent:WS_RenderGeometry_GameBG",
    "FWDP_Transparent:WS_RenderGeometry_GameMID", "FWDP_Transparent:WS_RenderGeometry_GameMID_Behind_GUI",
    "FWDP_Transparent:WS_RenderGeometry_GameFG", "BackgroundPass:WS_Background", "WaterPassBack:DRL_WaterLayer",
    "WaterPassFront:DRL_WaterLayer", "WaterPassFront:ParticlesWaterFront", "WaterPassFront:DRL_FishTank",
    "WaterReflectionPassBack:WaterReflectionLayer", "WaterReflectionPassFront:WaterReflectionLayer",
    "Pass_OMGOccluder:Layer_OMGOccluder", "Pass_PrimScratch:Layer_PrimScratch",
    "Pass_PrimScratch:Layer_PrimScratch3D", "CollisionPass:Collision", "BakePass:PPL_BAKE_1",
    "RandomGenerationPreview:PPL_RAND_1", "RandomGenerationPreview:PPL_RAND_2", "RandomGenerationPreview:PPL_RAND_3",
    "FishTankPass:BG_Copy_Layer", "FishTankPass:FishTank", "LoadingScreen:FINAL_LoadingScreen",
    // The layers the game's objects name in their data that belong to no one pass.
    "Damage", "DRL_RenderGeometry_GameBG", "DRL_RenderGeometry_GuiBG", "ParticlesBackground",
};

// The surfaces the world looks up by name: the destruction's, the occluders', the main colour
// the editor's water waits for and the water reflection.
const char* const kSurfaces[] = {"DRS_FullSurfaceColor", "DRS_OMGOccluder", "DRS_MainColour", "WaterReflection"};

const char* const kScriptPath = "CommonData/Scripts/SceneScript_Metal.xss";

class EngineSceneScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string text = ReadFile(BundleFile(kScriptPath));
        ASSERT_EQ(text.find("<missing"), std::string::npos) << text;
        RenderLogCapture log;
        HRESULT hr = E_FAIL;
        script = ParseScript(text, &hr, 2532, 1170);
        ASSERT_EQ(hr, S_OK) << log.Errors();
        ASSERT_EQ(log.Errors(), "");
    }
    HuxPtr<SceneScript> script;
};

TEST_F(EngineSceneScript, DefinesEveryPassAndLayerTheProgramLooksUp)
{
    for (const char* name : kPasses)
        EXPECT_NE(script->FindPass(name), nullptr) << name;
    for (const char* name : kLayers)
    {
        const SceneLayer* layer = script->FindLayer(name);
        ASSERT_NE(layer, nullptr) << name;
        EXPECT_STREQ(layer->GetName(), name) << "found by its own name, not another of its hash";
        ASSERT_NE(layer->GetPass(), nullptr) << name;
        // "P:L" is defined inside its pass P.
        if (const char* colon = std::strchr(name, ':'))
        {
            EXPECT_EQ(std::string(layer->GetPass()->GetName()), std::string(name, colon)) << name;
        }
    }
}

TEST_F(EngineSceneScript, DefinesEverySurfaceTheWorldLooksUp)
{
    for (const char* name : kSurfaces)
        EXPECT_NE(script->FindSurface(name), nullptr) << name;
    EXPECT_EQ(script->FindSurface("DRS_NoSuchSurface"), nullptr) << "a missing name finds nothing";
}

TEST_F(EngineSceneScript, TheCaptureAtlasIsLargerThan255By255)
{
    const ScenePass* pass = script->FindPass("Pass_PrimScratch");
    ASSERT_NE(pass, nullptr);
    const SceneCanvas* canvas = script->GetCanvasAt(pass->GetCanvasIndex());
    ASSERT_NE(canvas, nullptr);
    const SceneSurface* colour = script->GetSurfaceAt(canvas->ColourSurface);
    ASSERT_NE(colour, nullptr);
    EXPECT_GT(colour->Width, 255);
    EXPECT_GT(colour->Height, 255);
    EXPECT_EQ(pass->GetViewport().width, static_cast<float>(colour->Width));
}

// Some draws of these passes use pipelines of fixed formats: the destruction occluders and the
// occluder primitives draw into R8Unorm; the landscape, water, girders and effects into RGBA8Unorm
// over Depth32Float (the renderer gives D24 and D32 surfaces Depth32Float, D24S8 surfaces
// Depth32Float_Stencil8); the capture atlas's primitives, the destruction and the bakes into
// RGBA8Unorm with no depth, the collision view into RG8Unorm. A canvas of other formats would
// have every such draw refused.
TEST_F(EngineSceneScript, PassesDrawnWithFixedPipelinesRenderIntoTheirFormats)
{
    constexpr uint32_t kNone = ~0u;
    struct Case
    {
        const char* pass;
        uint32_t colour;
        uint32_t depth; // kNone: no depth surface; D24 stands for D24 or D32
    };
    const Case cases[] = {
        {"Pass_OMGOccluder", kImageFormat_R8, kNone},
        {"DamagePass", kImageFormat_A8R8G8B8, kNone},
        {"BakePass", kImageFormat_A8R8G8B8, kNone},
        {"CollisionPass", kImageFormat_RG8, kNone},
        {"Pass_PrimScratch", kImageFormat_A8R8G8B8, kNone},
        {"FWDP_Transparent", kImageFormat_A8R8G8B8, kImageFormat_D24},
        {"EffectsPass", kImageFormat_A8R8G8B8, kImageFormat_D24},
        {"WaterPassBack", kImageFormat_A8R8G8B8, kImageFormat_D24},
        {"WaterPassFront", kImageFormat_A8R8G8B8, kImageFormat_D24},
    };
    for (const Case& c : cases)
    {
        const ScenePass* pass = script->FindPass(c.pass);
        ASSERT_NE(pass, nullptr) << c.pass;
        const SceneCanvas* canvas = script->GetCanvasAt(pass->GetCanvasIndex());
        ASSERT_NE(canvas, nullptr) << c.pass;
        const SceneSurface* colour = script->GetSurfaceAt(canvas->ColourSurface);
        ASSERT_NE(colour, nullptr) << c.pass;
        EXPECT_EQ(colour->Format, c.colour) << c.pass;
        const SceneSurface* depth = script->GetSurfaceAt(canvas->DepthSurface);
        if (c.depth == kNone)
        {
            EXPECT_EQ(depth, nullptr) << c.pass;
            continue;
        }
        ASSERT_NE(depth, nullptr) << c.pass;
        EXPECT_TRUE(depth->Format == kImageFormat_D24 || depth->Format == kImageFormat_D32)
            << c.pass << ": depth format " << depth->Format;
        EXPECT_EQ(depth->Width, colour->Width) << c.pass;
        EXPECT_EQ(depth->Height, colour->Height) << c.pass;
    }
}

// The destruction set knows the occluder pass by its code: a pass of the same code (0 for every
// pass without one) would be taken for it.
TEST_F(EngineSceneScript, TheOccluderPassHasACodeNoOtherPassHas)
{
    const ScenePass* occluder = script->FindPass("Pass_OMGOccluder");
    ASSERT_NE(occluder, nullptr);
    EXPECT_NE(*occluder->GetCode(), 0u);
    for (uint32_t i = 0; i < script->GetPassCount(); ++i)
    {
        const ScenePass* pass = script->GetPass(i);
        if (pass != occluder)
        {
            EXPECT_NE(*pass->GetCode(), *occluder->GetCode()) << pass->GetName();
        }
    }
}

TEST_F(EngineSceneScript, CallsOnlyTheHostFunctionsAndNamesEachLayerOnce)
{
    const std::set<std::string> known(std::begin(kHostFunctions), std::end(kHostFunctions));
    std::set<std::string> called;
    std::set<std::string> names;
    for (uint32_t i = 0; i < script->GetLayerCount(); ++i)
    {
        const SceneLayer* layer = script->GetLayer(i);
        EXPECT_TRUE(names.insert(std::string(layer->GetName())).second) << layer->GetName();
        EXPECT_EQ(script->FindLayer(layer->GetName()), layer) << "no two names of one hash";
        for (uint32_t c = 0; c < layer->GetFunctionCallCount(); ++c)
            called.insert(std::string(layer->GetFunctionCallName(c)));
    }
    EXPECT_EQ(called, known) << "each of the four is used";
}

TEST_F(EngineSceneScript, ResizesAndStillValidates)
{
    RenderLogCapture log;
    EXPECT_EQ(script->Resize(1136, 640), S_OK);
    EXPECT_EQ(log.Errors(), "");
    EXPECT_EQ(script->FindSurface("WaterReflection")->Width, 568);
    EXPECT_EQ(script->Validate(), S_OK);
}

TEST_F(EngineSceneScript, TheListingMatchesTheGoldenFile)
{
    const std::string golden = ReadFile(TestFile("SceneScript_Metal.listing"));
    EXPECT_EQ(std::string(script->ToText()), golden);
}
} // namespace
