// The background entity made by class id over a loaded mesh bundle and a theme of the test's
// own: what the theme's "Background" section builds (a table of theme datums), and the
// animation step frame by frame with its draws fed through the entity's seam.
#include "Skurls/Render/BaseBackground.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../GameTestKit.h"
#include "../Landscape/LandscapeKit.h"
#include "../Match/Harness/MatchHarness.h"
#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/TaskMan.h"

namespace
{
std::deque<uint32_t> s_draws;
uint32_t Fed()
{
    if (s_draws.empty())
        return 500; // r = 0.5: nothing rare
    const uint32_t n = s_draws.front();
    s_draws.pop_front();
    return n;
}

std::string Section(const std::string& name, const std::string& body)
{
    return name + " = { " + body + " } ";
}

class BaseBackgroundTest : public MeshTest::MeshResources
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GameTestKit::StartClassPasses());
        MeshTest::MeshResources::SetUp();
        MeshTest::MeshSpec scenery;
        scenery.name = "Hills";
        scenery.clipList = {{"Sway", 0.05f}, {"Birds", 0.05f}, {"Storm", 0.05f}};
        MeshTest::MeshSpec other;
        other.name = "Hills2";
        other.clipList = {{"Sway", 0.05f}};
        Load({scenery, other});
        world.worldTheme = "china";
        s_draws.clear();
    }
    void TearDown() override
    {
        background.Reset();
        harness.reset();
        MatchSpec::SetBackgroundScale({0.0f, 0.0f});
        MatchSpec::SetBackgroundOffset({0.0f, 0.0f});
        MatchSpec::SetBackgroundIndex(0);
        MeshTest::MeshResources::TearDown();
    }
    // The theme holding the background text, the game variables, and the entity made by class
    // id under the harness (its Initialise builds it).
    BaseBackground* Build(const std::string& backgroundBody, const std::string& vars = "",
                          const std::function<void()>& describeMatch = {})
    {
        // A theme of its own name each time: the group keeps every entry it was given.
        const std::string name = "scenery" + std::to_string(++m_themes);
        themes.AddEntry(name + " = { Type = \"Theme\"; Background = { " + backgroundBody + " } }");
        world.worldTheme = name;
        // The harness starts its own variables and match: ours go in after it.
        harness = std::make_unique<MatchHarness::Harness>();
        MatchHarness::Harness::SetGameVars(
            ("GameVars = { Camera = { ExtraBackgroundOffset = -50.0; } " + vars + " }").c_str());
        if (describeMatch)
            describeMatch();
        background = harness->Attach<BaseBackground>(CLSID_BaseBackground);
        if (background)
            background->SetDrawSource(&Fed);
        return background.Get();
    }
    BaseMesh* Mesh(uint32_t i) { return background->GetRecord(i).mesh.Get(); }

    LandscapeKit::Themes themes{{"china"}, false};
    LandscapeKit::FakeWorld world;
    std::unique_ptr<MatchHarness::Harness> harness;
    HuxPtr<BaseBackground> background;

private:
    int m_themes = 0;
};

const std::string kHills = "Mesh = \"Hills\"; Scene = \"BackgroundPass:WS_Background\"; ";
const std::string kAnimations = Section("Animation1", "Name = \"Sway\"; EventCode = 0;") +
                                Section("Animation2", "Name = \"Birds\"; EventCode = 1; SoundName = \"Amb/Birds\";");
} // namespace

TEST_F(BaseBackgroundTest, TheThemesSectionsBuildTheMeshes)
{
    struct Case
    {
        const char* what;
        std::string body;
        std::string vars;
        uint32_t meshes;
    };
    std::string five;
    for (int i = 1; i <= 5; ++i)
        five += Section("Mesh" + std::to_string(i), kHills);
    const Case cases[] = {
        {"five sections make four meshes", five, "", 4},
        {"a section without a mesh leaves its record to the next",
         Section("Mesh1", "Scene = \"BackgroundPass:WS_Background\";") + Section("Mesh2", kHills), "", 1},
        {"the numbering stops at the first gap", Section("Mesh1", kHills) + Section("Mesh3", kHills), "", 1},
        {"switched off", five, "DisableBackground = true;", 0},
        {"no section", "WindParticleName = \"x\";", "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Build(c.body, c.vars), nullptr);
        EXPECT_EQ(background->GetMeshCount(), c.meshes);
        for (uint32_t i = 0; i < c.meshes; ++i)
        {
            ASSERT_NE(Mesh(i), nullptr);
            EXPECT_STREQ(Mesh(i)->GetMeshName(), "Hills");
            EXPECT_NE(background->GetRecord(i).sound.Get(), nullptr);
        }
        background.Reset();
        harness.reset();
    }
}

TEST_F(BaseBackgroundTest, OffsetsAndScalesTakeTheMatchsOwnUnlessSwitchedOff)
{
    struct Case
    {
        const char* what;
        XVector2f offset;
        XVector2f scale;
        std::string vars;
        float position[3];
        float scaled[3];
    };
    const std::string body =
        Section("Mesh1", kHills + "Offset = { x = 10.0; y = 20.0; z = -5.0; } Scale = { x = 2.0; y = 3.0; z = 4.0; }");
    const Case cases[] = {
        {"the match's offset and scale", {1.0f, 2.0f}, {0.5f, 2.0f}, "", {11.0f, 22.0f, -55.0f}, {1.0f, 6.0f, 4.0f}},
        {"a scale with a zero reads (1, 1)", {0.0f, 0.0f}, {0.0f, 2.0f}, "", {10.0f, 20.0f, -55.0f}, {2.0f, 3.0f, 4.0f}},
        {"custom backgrounds switched off", {7.0f, 7.0f}, {3.0f, 3.0f}, "DisableCustomBackgrounds = true;",
         {10.0f, 20.0f, -55.0f}, {2.0f, 3.0f, 4.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Build(body, c.vars,
                        [&c] {
                            MatchSpec::SetBackgroundOffset(c.offset);
                            MatchSpec::SetBackgroundScale(c.scale);
                        }),
                  nullptr);
        ASSERT_EQ(background->GetMeshCount(), 1u);
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_EQ(Mesh(0)->GetPosition()[k], c.position[k]) << k;
            EXPECT_EQ(Mesh(0)->GetScale()[k], c.scaled[k]) << k;
        }
        background.Reset();
        harness.reset();
    }
}

TEST_F(BaseBackgroundTest, TheMeshTextTakesTheIndexInPlaceOfItsFirstPercentD)
{
    struct Case
    {
        const char* text;
        uint32_t index;
        const char* name;
    };
    const Case cases[] = {
        {"Hills%d", 0, "Hills1"},
        {"Hills%d", 7, "Hills7"},
        {"Hills", 2, "Hills"},
        // A player's theme: the rest stays text, never a format.
        {"H%d_%s%n%d", 3, "H3_%s%n%d"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        ASSERT_NE(Build(Section("Mesh1", std::string("Mesh = \"") + c.text + "\";"), "",
                        [&c] { MatchSpec::SetBackgroundIndex(c.index); }),
                  nullptr);
        ASSERT_EQ(background->GetMeshCount(), 1u);
        EXPECT_STREQ(Mesh(0)->GetMeshName(), c.name);
        background.Reset();
        harness.reset();
    }
}

TEST_F(BaseBackgroundTest, AnUnknownSceneNeverLoadsAndAnUnknownAnimationIsDropped)
{
    ASSERT_NE(Build(Section("Mesh1", "Mesh = \"Hills\"; Scene = \"Nowhere\"; " + kAnimations) +
                    Section("Mesh2", kHills + kAnimations + Section("Animation3", "Name = \"Nope\"; EventCode = 0;"))),
              nullptr);
    ASSERT_EQ(background->GetMeshCount(), 2u);
    EXPECT_EQ(Mesh(0)->GetMeshState() & BaseMesh::kStatePassSet, 0u);
    EXPECT_EQ(background->GetRecord(0).entryCount, 0u) << "no pass, no animation set";
    EXPECT_NE(Mesh(1)->GetMeshState() & BaseMesh::kStatePassSet, 0u);
    EXPECT_EQ(background->GetRecord(1).entryCount, 2u);
    EXPECT_EQ(background->GetRecord(1).entries[1].soundName, XString("Amb/Birds"));
    harness->Frames(3);
    EXPECT_FALSE(Mesh(0)->IsAnyAnimationPlaying());
}

TEST_F(BaseBackgroundTest, TheStepStartsIdleAndRareAnimationsFrameByFrame)
{
    ASSERT_NE(Build(Section("Mesh1", kHills + kAnimations)), nullptr);
    const BaseBackground::Record& record = background->GetRecord(0);
    ASSERT_EQ(record.entryCount, 2u);
    EXPECT_EQ(background->GetEventCode(), -1);

    // The first update: the event code is still -1, nothing starts.
    harness->Frame();
    EXPECT_FALSE(Mesh(0)->IsAnyAnimationPlaying());
    EXPECT_EQ(record.currentEntry, BaseBackground::kNoEntry);
    EXPECT_EQ(background->GetEventCode(), 0);

    // The second: the rare interval starts at 0, so the first rare animation is due at once.
    harness->Frame();
    EXPECT_EQ(record.currentEntry, 1u);
    EXPECT_TRUE(Mesh(0)->IsAnimationPlaying(Mesh(0)->GetAnimationIndex("Birds")));
    EXPECT_EQ(record.rareInterval, 100000.0f);
    EXPECT_TRUE(record.sound->IsPlaying());
    EXPECT_EQ(std::string(record.sound->GetEventName()), "Amb/Birds");

    // Once it has played, idle animations follow (draws of 0.5 are not rare).
    for (int i = 0; i < 10 && record.currentEntry != 0; ++i)
        harness->Frame();
    EXPECT_EQ(record.currentEntry, 0u);
    // A draw of 0.005 makes the next choice rare again, long before 100000 s.
    while (Mesh(0)->IsAnyAnimationPlaying())
        harness->Frame();
    s_draws = {5};
    harness->Frame();
    EXPECT_EQ(record.currentEntry, 1u);
}

TEST_F(BaseBackgroundTest, StopAndEventRequestsAndTheBusyByte)
{
    ASSERT_NE(Build(Section("Mesh1", kHills + kAnimations +
                                         Section("Animation3", "Name = \"Storm\"; EventCode = 7; Interruptible = false;"))),
              nullptr);
    const BaseBackground::Record& record = background->GetRecord(0);
    harness->Frames(2);
    ASSERT_EQ(record.currentEntry, 1u);

    // A stop ends what plays, and the request is spent.
    background->RequestStop();
    harness->Frame();
    EXPECT_EQ(record.currentEntry, BaseBackground::kNoEntry);
    EXPECT_EQ(background->IsStopRequested(), 0);

    // An event interrupts an interruptible animation: event 7 plays at once.
    while (record.currentEntry != 0)
        harness->Frame();
    background->PostEvent(7);
    harness->Frame();
    EXPECT_EQ(record.currentEntry, 2u);
    EXPECT_EQ(background->IsEventRequested(), 0);
    EXPECT_EQ(background->GetEventCode(), 0);

    // Busy: nothing new starts, and the byte clears once every mesh was idle in one step.
    background->SetBusy(true);
    while (Mesh(0)->IsAnyAnimationPlaying())
        harness->Frame();
    EXPECT_EQ(background->IsBusy(), 1);
    harness->Frame();
    EXPECT_EQ(background->IsBusy(), 0);
    EXPECT_FALSE(Mesh(0)->IsAnyAnimationPlaying()) << "nothing started while busy";
}

TEST_F(BaseBackgroundTest, DetachingDropsTheMeshes)
{
    ASSERT_NE(Build(Section("Mesh1", kHills) + Section("Mesh2", kHills)), nullptr);
    HuxPtr<BaseMesh> kept = Mesh(1);
    EXPECT_EQ(background->IsSnapshotEnabled(), 0) << "scenery stays out of snapshots";
    TaskMan::DetachChild(harness->root.Get(), background.Get());
    EXPECT_EQ(background->GetMeshCount(), 0u);
    EXPECT_EQ(background->GetRecord(1).mesh.Get(), nullptr);
    EXPECT_EQ(kept->GetMeshState() & BaseMesh::kStatePassSet, 0u) << "asked to reload: its instance goes";
}

TEST_F(BaseBackgroundTest, ScenerySwitchedOffChecksumsAsScenery)
{
    std::vector<uint32_t> checksums[2];
    for (int off = 0; off < 2; ++off)
    {
        SCOPED_TRACE(off);
        ASSERT_NE(Build(Section("Mesh1", kHills + kAnimations) + Section("Mesh2", kHills + kAnimations),
                        off == 1 ? "DisableBackground = true;" : ""),
                  nullptr);
        EXPECT_EQ(background->GetMeshCount(), off == 1 ? 0u : 2u);
        harness->Frames(12);
        checksums[off] = harness->checksums;
        background.Reset();
        harness.reset();
    }
    EXPECT_EQ(checksums[0], checksums[1]) << "the animated meshes reach no checksum";
}

// The data set's own china theme read through the bundle's manifest: its one scenery mesh, named
// for the match's background, in the background pass and behind the level; its graphics are not
// shipped, so no animation is known and the mesh shows nothing, but the build holds.
TEST(BaseBackgroundShippedTest, TheChinaThemesSceneryReadsAsTheDataSetWritesIt)
{
    ASSERT_TRUE(GameTestKit::StartClassPasses());
    LandscapeKit::BundleMounts mounts;
    LandscapeKit::Themes themes{{"china"}, true};
    LandscapeKit::FakeWorld world;
    world.worldTheme = "china";
    MatchHarness::Harness harness;
    for (const uint32_t index : {0u, 3u})
    {
        SCOPED_TRACE(index);
        MatchSpec::SetBackgroundIndex(index);
        HuxPtr<BaseBackground> background = harness.Attach<BaseBackground>(CLSID_BaseBackground);
        ASSERT_TRUE(background);
        ASSERT_EQ(background->GetMeshCount(), 1u);
        const BaseBackground::Record& record = background->GetRecord(0);
        ASSERT_TRUE(record.mesh);
        EXPECT_STREQ(record.mesh->GetMeshName(), index == 0 ? "BG_China_Hills_1" : "BG_China_Hills_3");
        EXPECT_NE(record.mesh->GetMeshState() & BaseMesh::kStatePassSet, 0u);
        EXPECT_EQ(record.mesh->GetPosition()[2], -400.0f);
        EXPECT_EQ(record.mesh->GetScale()[0], 1.0f);
        EXPECT_TRUE(record.sound);
        harness.Frames(3);
        EXPECT_FALSE(record.mesh->IsAnyAnimationPlaying());
        TaskMan::DetachChild(harness.root.Get(), background.Get());
    }
    MatchSpec::SetBackgroundIndex(0);
}
