// The world system's frame by run mode: which steps the update and the render run and in what
// order, the two run-mode reports of the error hook, nothing before the start-up, and a second
// start-up in another mode that reaches no object the first did not make.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../DiagnosticLog.h"
#include "../Nodes/NodeTestKit.h"
#include "../Water/ShippedWaterLayers.h"
#include "DriverLog.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Random/WS_RandomGenerator.h"

namespace
{
typedef std::vector<std::string> Steps;

const char* const kNoUpdateMode = "WS_System::Update --> Run Mode not set for the World System --> Cannot Update";
const char* const kNoRenderMode = "WS_System::Render --> Run Mode not set for the World System --> Cannot Render";

// The game's steps of a first frame with no baked land, no water yet and an idle generator.
const Steps kGameUpdate = {"buildings", "generator", "water layers", "land water level", "bake pass",
                           "runtime graph"};
// The editor's: its water waits for the main colour surface, which the test script lacks.
const Steps kEditorUpdate = {"bake pass", "generator", "scene graph editor update"};
const Steps kEditorRender = {"scene graph render", "frame"};

Steps Join(const Steps& a, const Steps& b)
{
    Steps joined = a;
    joined.insert(joined.end(), b.begin(), b.end());
    return joined;
}

class WorldFrame : public FreshRegistry
{
protected:
    void SetUp() override
    {
        FreshRegistry::SetUp();
        ASSERT_TRUE(WS_RandomGenerator::GetInstance()->IsIdle());
    }
    // A world system made as GetInstance makes the program's.
    std::unique_ptr<WS_System> Started(int32_t mode)
    {
        auto world = std::make_unique<WS_System>();
        EXPECT_TRUE(world->Initialise(mode, "data:", 0));
        return world;
    }

    NodeTest::DrawRig rig{16};
    DriverLog log;
};
} // namespace

TEST_F(WorldFrame, EachRunModeRunsItsStepsInOrder)
{
    struct Case
    {
        int32_t mode;
        Steps update;
        Steps render;
        bool renderAnswer;
        std::vector<DriverLog::Report> reports;
    };
    const Case cases[] = {
        {0, {"environment"}, {}, false, {{1, kNoUpdateMode}, {1, kNoRenderMode}}},
        {1, Join({"environment"}, kEditorUpdate), kEditorRender, true, {}},
        {2, Join({"environment"}, kEditorUpdate), kEditorRender, true, {}},
        {3, Join({"environment"}, kGameUpdate), {}, true, {}},
        // Both sides, the game's first.
        {4, Join(Join({"environment"}, kGameUpdate), kEditorUpdate), kEditorRender, true, {}},
        {5, {"environment"}, {}, false, {{1, kNoUpdateMode}, {1, kNoRenderMode}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        auto world = Started(c.mode);
        log.Clear();
        EXPECT_TRUE(world->Update(0.25f));
        EXPECT_EQ(log.TakeSteps(), c.update);
        bool rendered = false;
        EXPECT_EQ(world->Render(&rendered), c.renderAnswer);
        EXPECT_EQ(log.TakeSteps(), c.render);
        EXPECT_EQ(rendered, c.renderAnswer) << "set by every mode that renders";
        EXPECT_EQ(log.TakeReports(), c.reports);

        // No ambient bitmap is loaded: the environment is tried again; the times add up.
        world->Update(0.5f);
        const Steps second = log.TakeSteps();
        EXPECT_TRUE(!second.empty() && second.front() == "environment");
        EXPECT_EQ(world->GetAccumulatedTime(), 0.75f);
        EXPECT_EQ(world->GetLastFrameTime(), 0.5f);
        log.Clear();
    }
}

TEST_F(WorldFrame, NothingRunsBeforeTheStartUp)
{
    WS_System world;
    bool rendered = false;
    EXPECT_TRUE(world.Update(0.25f));
    EXPECT_TRUE(world.Render(&rendered));
    EXPECT_FALSE(rendered);
    world.__RT_UpdateDestruction();
    EXPECT_EQ(log.TakeSteps(), Steps({"destruction", "collision read-back"})) << "its callers test the start-up";
    EXPECT_TRUE(log.TakeReports().empty());
    EXPECT_EQ(world.GetAccumulatedTime(), 0.0f);
    EXPECT_FALSE(world.GetWorldInfo().IsEnvironmentSetUp());
}

TEST_F(WorldFrame, ASecondStartUpOnlyChangesTheModeAndTheOption)
{
    auto world = Started(3);
    EXPECT_EQ(world->GetSilhouetteRenderer(), nullptr) << "the game has no picking";
    ASSERT_NE(world->GetRunTimeSceneGraph(), nullptr);
    ASSERT_NE(world->GetBaker(), nullptr);
    ASSERT_NE(world->GetRandomGenerationPreview(), nullptr);
    EXPECT_TRUE(world->GetMainUID().IsInitialised());
    EXPECT_TRUE(world->GetMouseSelectionUID().IsInitialised());

    EXPECT_TRUE(world->Initialise(1, "other:", 7));
    EXPECT_EQ(world->GetRunMode(), 1);
    EXPECT_EQ(world->GetOption(), 7);
    EXPECT_EQ(world->GetRoot(), "data:");
    EXPECT_EQ(world->GetSilhouetteRenderer(), nullptr) << "made only by a first start-up in an editor mode";

    // The editor's frame skips what the first start-up did not make.
    bool rendered = false;
    EXPECT_TRUE(world->Update(0.1f));
    EXPECT_TRUE(world->Render(&rendered));
    EXPECT_TRUE(rendered);
    EXPECT_EQ(log.TakeSteps(), Join(Join({"environment"}, kEditorUpdate), kEditorRender));

    auto editor = Started(1);
    EXPECT_NE(editor->GetSilhouetteRenderer(), nullptr);
}

TEST_F(WorldFrame, ADumpRequestReachesThePreviewOnce)
{
    auto world = Started(3);
    world->Update(0.1f);
    log.Clear();
    world->RequestRandomGenerationDump();
    world->Update(0.1f);
    const Steps steps = log.TakeSteps();
    EXPECT_EQ(Steps(steps.begin(), steps.begin() + 4),
              Steps({"environment", "buildings", "generator", "preview request"}));
    bool rendered = false;
    world->Render(&rendered);
    EXPECT_EQ(log.TakeSteps(), Steps({"preview"}));
    world->Update(0.1f);
    EXPECT_EQ(log.TakeSteps(), Join({"environment"}, kGameUpdate)) << "taken by the update that saw it";
}

TEST_F(WorldFrame, EachWorldReadHasItsEnvironmentSetUpAtTheNextUpdate)
{
    auto world = Started(3);
    // Any loaded bitmap serves as the header's ambient image.
    ShippedWaterLayers shipped(nullptr);
    const rapidjson::Document doc =
        NodeTest::Parse(R"({"WS_WorldInfo": {"m_uSeed": 5, "m_AmbientImageName": "Waterbump"}})");
    for (int load = 0; load < 2; ++load)
    {
        SCOPED_TRACE(load);
        world->Reset();
        world->SerialiseIn(doc);
        EXPECT_FALSE(world->GetWorldInfo().IsEnvironmentSetUp());
        log.Clear();
        world->Update(0.1f);
        const Steps steps = log.TakeSteps();
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.front(), "environment");
        world->Update(0.1f);
        EXPECT_NE(log.TakeSteps().front(), "environment") << "once a world";
    }
}
