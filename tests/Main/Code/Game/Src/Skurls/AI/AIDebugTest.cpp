// The AI debug drawing: nothing until enabled and drawn once, the marker ring, circles above
// radius 2, labels on their scene text and box, and writers on other threads while it draws.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "../Match/Harness/MatchHarness.h"
#include "../Payload/Objects/ObjectsTestKit.h"
#include "Skurls/AI/AIDebug.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/text/XTextInstance.h"

using ObjectsTestKit::DebugLineRecorder;

namespace
{
// Scene texts made bare, outside any resource manager: the last release only shuts one down
// (a manager would free it), so the test frees them once nothing holds them.
struct BareTexts
{
    // The pointer stays in the list, so callers use it without owning it and must not delete it.
    XTextInstance* Make()
    {
        XTextInstance* text = new XTextInstance;
        made.push_back(text);
        return text;
    }
    ~BareTexts()
    {
        // The resource manager lives for the process once any test has made it, and a text's
        // last release queues it there: it is shut down before it is freed, or the manager's
        // next pass would read a freed text.
        if (XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance())
            manager->ShutdownQueuedInstances();
        for (XTextInstance* text : made)
            delete text;
    }
    // In the tests this holder is declared after the debug object and so is destroyed before it.
    // Each test that hands over a text therefore calls ReleaseReferences first, or the labels
    // would still point at freed texts.
    std::vector<XTextInstance*> made;
};

class AIDebugTest : public ::testing::Test
{
protected:
    AIDebugTest() : harness(Options()), renderer(new DebugLineRecorder) {}
    // Static, because it runs in the constructor's initializer list before any member exists.
    static MatchHarness::HarnessOptions Options()
    {
        MatchHarness::HarnessOptions options;
        options.gameVars = "GameVars = { AIDebugGraphics = true; }";
        return options;
    }
    // Made by class id: no part of the game makes it.
    HuxPtr<AIDebug> Make() { return MatchHarness::Harness::Make<AIDebug>(CLSID_AIDebug); }
    // Declared before the renderer, so it is built first and destroyed last; the recorder lives
    // wholly within the harness's lifetime.
    MatchHarness::Harness harness;
    HuxPtr<DebugLineRecorder> renderer;
};
} // namespace

TEST_F(AIDebugTest, OffItAcceptsAndDrawsNothing)
{
    HuxPtr<AIDebug> debug = Make();
    ASSERT_TRUE(debug);
    EXPECT_EQ(AIDebug::GetInstance(), debug.Get());
    EXPECT_TRUE(debug->IsEnabled()) << "read from AIDebugGraphics";
    // Enabled is not enough: a marker sent before the first RenderUpdate is dropped, so the next
    // index stays 0.
    debug->AddMarker(255, 0, 0, 255, 0.0f, 0.0f, 5.0f);
    EXPECT_EQ(debug->GetNextMarker(), 0u) << "not ready before the first drawing";
    debug->SetEnabled(false);
    // Drawing while disabled does not count as the first drawing, so the object stays not ready
    // and the adds that follow are dropped too.
    debug->RenderUpdate(0.0f);
    debug->AddMarker(255, 0, 0, 255, 0.0f, 0.0f, 5.0f);
    debug->AddLabel("TARGET", 255, 255, 255, 255, 0.0f, 0.0f, 10.0f, 10.0f);
    debug->RenderUpdate(0.0f);
    EXPECT_FALSE(debug->IsReady());
    EXPECT_EQ(debug->GetNextMarker(), 0u);
    EXPECT_EQ(debug->GetNextLabel(), 0u);
    EXPECT_TRUE(renderer->lines.empty());
    // Dropping the handle ends the object, and the instance pointer must go back to null with it.
    debug.Reset();
    EXPECT_EQ(AIDebug::GetInstance(), nullptr);
}

TEST_F(AIDebugTest, MarkersRingAfterAHundredAndAreDrawnUpToTheNextIndex)
{
    HuxPtr<AIDebug> debug = Make();
    debug->RenderUpdate(0.0f);
    ASSERT_TRUE(debug->IsReady());
    // The ring has 100 slots: i = 0 to 99 fill slots 0 to 99, then i = 100 lands in slot 0 and
    // leaves the next index at 1.
    for (uint32_t i = 0; i < 101; ++i)
        debug->AddMarker(1, 2, 3, 4, float(i), 0.0f, 1.0f);
    EXPECT_EQ(debug->GetMarker(0).x, 100.0f) << "the 101st overwrote the first";
    EXPECT_EQ(debug->GetMarker(1).x, 1.0f);
    EXPECT_EQ(debug->GetNextMarker(), 1u);
    // The recorder keeps adding lines, so it is emptied before the one frame that is to be
    // counted.
    renderer->lines.clear();
    debug->RenderUpdate(0.0f);
    ASSERT_EQ(renderer->lines.size(), 2u) << "only the marker below the next index";
    // Slot 0 now holds x = 100, and the cross reaches 20 to each side, so its first line starts at
    // 100 - 20 = 80. Slots 1 to 99 still hold markers but are not drawn.
    EXPECT_EQ(renderer->lines[0].from[0], 80.0f);
    EXPECT_EQ(renderer->lines[0].colour[3], 4.0f);
    debug->ClearMarkers();
    renderer->lines.clear();
    debug->RenderUpdate(0.0f);
    EXPECT_TRUE(renderer->lines.empty());
}

TEST_F(AIDebugTest, ARadiusAboveTwoAddsAnEightSegmentCircleToTheCross)
{
    struct Case
    {
        float radius;
        size_t lines;
    };
    // A radius of exactly 2 gets no circle. Above it the count is 8 segments plus the 2 lines of
    // the cross, so 10.
    for (const Case& c : {Case{2.0f, 2}, Case{2.5f, 10}, Case{0.0f, 2}, Case{40.0f, 10}})
    {
        // Made anew for each radius, so the marker of the case before is gone and does not add
        // lines.
        HuxPtr<AIDebug> debug = Make();
        debug->RenderUpdate(0.0f);
        debug->AddMarker(255, 128, 0, 255, 300.0f, -50.0f, c.radius);
        renderer->lines.clear();
        debug->RenderUpdate(0.0f);
        ASSERT_EQ(renderer->lines.size(), c.lines) << c.radius;
        for (const DebugLineRecorder::Drawn& line : renderer->lines)
            EXPECT_EQ(line.layer, "FWDP_Transparent:WS_LandscapeFG");
        // The cross is drawn after the circle, so counting from the end finds it with or without
        // one. Its arms are 20 long whatever the radius: 300 - 20 = 280 and -50 + 20 = -30.
        const DebugLineRecorder::Drawn& across = renderer->lines[c.lines - 2];
        const DebugLineRecorder::Drawn& down = renderer->lines[c.lines - 1];
        EXPECT_EQ(across.from[0], 280.0f);
        EXPECT_EQ(across.to[0], 320.0f);
        EXPECT_EQ(down.from[1], -30.0f);
        EXPECT_EQ(down.to[1], -70.0f);
        if (c.lines == 10)
        {
            // The circle starts at angle 0, right of the centre, and its eighth segment ends
            // there. Each segment turns 45 degrees, so the second one ends at 90 degrees, one
            // radius up in y.
            EXPECT_NEAR(renderer->lines[0].from[0], 300.0f + c.radius, 1e-3f);
            EXPECT_NEAR(renderer->lines[7].to[0], 300.0f + c.radius, 1e-3f) << "the circle closes";
            EXPECT_NEAR(renderer->lines[1].to[1], -50.0f + c.radius, 1e-3f);
        }
    }
}

TEST_F(AIDebugTest, ALabelShowsItsTextAndBoxOnlyWithASceneText)
{
    HuxPtr<AIDebug> debug = Make();
    debug->RenderUpdate(0.0f);
    debug->AddLabel("HIT", 10, 20, 30, 40, 100.0f, 200.0f, 15.0f, 5.0f);
    renderer->lines.clear();
    debug->RenderUpdate(0.0f);
    EXPECT_TRUE(renderer->lines.empty()) << "no text instance: the label is not drawn";
    BareTexts bare;
    XTextInstance* text = bare.Make();
    // The text belongs to slot 0. ClearLabels sends the next label back to that slot, so the last
    // of the labels added is the one that finds a text.
    debug->SetLabelTextInstance(0, text);
    debug->AddLabel("HIT", 10, 20, 30, 40, 100.0f, 200.0f, 15.0f, 5.0f);
    debug->ClearLabels();
    debug->AddLabel("HIT", 10, 20, 30, 40, 100.0f, 200.0f, 15.0f, 5.0f);
    debug->RenderUpdate(0.0f);
    EXPECT_EQ(std::string(text->GetText()), "HIT");
    ASSERT_EQ(renderer->lines.size(), 6u) << "four box sides and the cross";
    // The sizes are half extents: 100 - 15 = 85 and 200 + 5 = 205, so the box is 30 wide and 10
    // high around the label's point.
    EXPECT_EQ(renderer->lines[0].from[0], 85.0f);
    EXPECT_EQ(renderer->lines[0].from[1], 205.0f);
    EXPECT_EQ(renderer->lines[0].colour[0], 10.0f);
    // The drawing has passed the new string on to the text instance and cleared the flag.
    EXPECT_FALSE(debug->GetLabel(0).changed);
    debug->ClearLabels();
    renderer->lines.clear();
    debug->RenderUpdate(0.0f);
    EXPECT_TRUE(renderer->lines.empty());
    EXPECT_FALSE(debug->GetLabel(0).active);
    // Must come before the end of the test, where the text holder goes first and frees the text
    // this slot refers to.
    debug->ReleaseReferences();
    EXPECT_FALSE(debug->GetLabel(0).instance);
}

TEST_F(AIDebugTest, LabelsWrittenFromEightThreadsWhileItDraws)
{
    HuxPtr<AIDebug> debug = Make();
    debug->RenderUpdate(0.0f);
    BareTexts bare;
    std::vector<XTextInstance*> texts;
    // Every slot gets a text, so a label is drawn whichever slot a writer happens to take.
    for (uint32_t i = 0; i < AIDebug::kLabels; ++i)
    {
        texts.push_back(bare.Make());
        debug->SetLabelTextInstance(i, texts.back());
    }
    // The writers spin on this flag until all eight threads exist, so their adds overlap with one
    // another and with the drawing below instead of running one after the other.
    std::atomic<bool> go{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t)
        writers.emplace_back(
            [&, t]
            {
                while (!go.load())
                    std::this_thread::yield();
                for (int i = 0; i < 200; ++i)
                {
                    const std::string text = "job " + std::to_string(t) + " label " + std::to_string(i);
                    debug->AddLabel(text.c_str(), 255, 255, 255, 255, float(i), float(t), 4.0f, 4.0f);
                    debug->AddMarker(0, 255, 0, 255, float(i), float(t), 3.0f);
                    // Clears at i = 49, 99, 149 and 199, so the next index falls back to 0 while
                    // other threads are adding and the main thread is drawing.
                    if (i % 50 == 49)
                        debug->ClearLabels();
                }
            });
    go = true;
    for (int frame = 0; frame < 100; ++frame)
        debug->RenderUpdate(0.0f);
    for (std::thread& w : writers)
        w.join();
    // Drawn once more after the joins, so labels written after the last concurrent frame reach
    // their texts before these are read.
    debug->RenderUpdate(0.0f);
    // Which label ends in a slot depends on timing, so only the common start of the strings is
    // checked; rfind with position 0 tests for a prefix.
    for (uint32_t i = 0; i < debug->GetNextLabel(); ++i)
        EXPECT_EQ(std::string(texts[i]->GetText()).rfind("job ", 0), 0u) << i;
    debug->ReleaseReferences();
}

// With a resource manager alive (another test made it earlier in the process), the labels' texts
// a test made bare and freed are not left in the manager's queue for its next pass.
TEST_F(AIDebugTest, BareTextsFreedWhileAResourceManagerLivesLeaveNothingQueued)
{
    XGraphicalResourceManager* manager = XGraphicalResourceManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    {
        // The inner block ends both objects before the count is read. The text holder goes first:
        // it has the manager shut down the queued text, then deletes it.
        HuxPtr<AIDebug> debug = Make();
        BareTexts bare;
        debug->SetLabelTextInstance(0, bare.Make());
        debug->AddLabel("queued", 255, 255, 255, 255, 0.0f, 0.0f, 4.0f, 4.0f);
        debug->RenderUpdate(0.0f);
        debug->ReleaseReferences();
    }
    EXPECT_EQ(manager->GetQueuedInstanceCount(), 0u);
    manager->ShutdownQueuedInstances();
}
