// The render manager's own operations: the published instance, cameras and sort modes of layers
// named in lists, display listeners around a window-mode change, and frames that draw nothing
// (paused, or passes tied to another display).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/XRender/frame/FrameTestKit.h"
#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "XBase/HuxObject.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/display/XDisplayLogical.h"
#include "XRender/display/XDisplayManager.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XFillMode.h"
#include "XS/attributes/XIgnoreVertexAlpha.h"
#include "XS/attributes/XShadeMode.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "metal/MTLDevice.h"

using namespace FrameTest;

namespace
{
// A layer is addressed as pass and layer name joined by a colon, so the tests reach these three as
// P:A, P:B and P:C. The canvas is declared without depth.
const char* const kThreeLayers = R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth None
Define Pass 'P' Using Canvas 'C_Main' Clear Colour(0,0,0,255)
{
    'A'
    'B'
    'C'
}
)";

// Several listeners write into one shared vector, so a test sees the order between listeners and
// not only the order within each. The vector is held by raw pointer and must outlive every
// listener that was given it.
class RecordingListener final : public HuxObject<IXDisplayListener, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(RecordingListener)
    HUX_INTERFACE_ENTRY(IXDisplayListener)
    HUX_END_INTERFACE_TABLE()
    explicit RecordingListener(std::vector<std::string>* calls, const char* name)
        : m_calls(calls), m_name(name)
    {
    }
    void OnDisplayModeChanging(const DisplayModeRecord& pending) override
    {
        // An entry reads "first changing 1": the listener's name, the stage, then the window mode
        // from the record passed in.
        m_calls->push_back(m_name + " changing " + std::to_string(pending.WindowMode));
    }
    void OnDevicesReleased() override { m_calls->push_back(m_name + " released"); }
    void OnDisplayModeChanged(const DisplayModeRecord& current) override
    {
        m_calls->push_back(m_name + " changed " + std::to_string(current.WindowMode));
    }

private:
    std::vector<std::string>* m_calls;
    std::string m_name;
};

using RecordedManager = MetalDeviceTest::RecordingDeviceTest;
} // namespace

// The rig sits in an inner scope so that the last check runs after the manager is gone: the
// published pointer must be null before creation and null again after destruction.
TEST_F(RecordedManager, TheInstanceIsPublishedWhileItLives)
{
    EXPECT_EQ(XMetalRenderManager::GetInstance(), nullptr);
    {
        FrameRig rig(kThreeLayers);
        EXPECT_EQ(XMetalRenderManager::GetInstance(), rig.Manager());
        // The two casts pick the IXUnknown base reached through IXTypedObject, so the comparison
        // is made against one definite base pointer of the manager.
        EXPECT_EQ(XMetalRenderManager::Create(),
                  static_cast<IXUnknown*>(static_cast<IXTypedObject*>(rig.Manager())))
            << "a second creation answers the same object";
        EXPECT_EQ(rig.Manager()->GetPrimitiveSystem(), &rig.Manager()->GetOwnPrimitiveSystem());
        EXPECT_NE(rig.Manager()->GetDrawAction(), nullptr);
        EXPECT_EQ(rig.Manager()->GetOptions(), XMetalRenderManager::kOption_B);
    }
    EXPECT_EQ(XMetalRenderManager::GetInstance(), nullptr);
}

TEST_F(RecordedManager, ALayerListStopsAtTheFirstNameNoLayerHas)
{
    FrameRig rig(kThreeLayers);
    XMetalRenderManager* manager = rig.Manager();
    EXPECT_EQ(manager->SetLayerCamera("P:A,P:B", rig.Camera()), S_OK);
    EXPECT_EQ(manager->GetLayerCamera("P:A"), rig.Camera());
    EXPECT_EQ(manager->GetLayerCamera("P:B"), rig.Camera());
    EXPECT_EQ(manager->GetLayerCamera("P:C"), nullptr);

    // The list is worked from left to right and is not undone on failure. P:C takes the null
    // camera, P:Missing ends the walk with E_FAIL, and P:A keeps the camera it got above, which
    // shows where the walk stopped.
    EXPECT_EQ(manager->SetLayerCamera("P:C,P:Missing,P:A", nullptr), E_FAIL);
    EXPECT_EQ(manager->GetLayerCamera("P:C"), nullptr);
    EXPECT_EQ(manager->GetLayerCamera("P:A"), rig.Camera())
        << "the name after the missing one is not reached";
    EXPECT_EQ(manager->GetLayerCamera("P:Missing"), nullptr);
    // A piece longer than any layer name names none.
    EXPECT_EQ(manager->SetLayerCamera((std::string(300, 'x') + ",P:A").c_str(), nullptr), E_FAIL);
    // The 300-character piece comes first in its list, so P:A behind it must again be left alone.
    EXPECT_EQ(manager->GetLayerCamera("P:A"), rig.Camera());
}

TEST_F(RecordedManager, SortModesGoToTheLayersTwoBinsAndAnUnknownNameChangesNothing)
{
    FrameRig rig(kThreeLayers);
    IXCullSortAction* main = rig.Manager()->GetCullSortAction();
    // A layer owns bins 2 * index and 2 * index + 1, so an index of 1 would mean bins 2 and 3. The
    // index is asked of the script, not assumed from the order of the layers.
    const uint32_t index = rig.Script()->FindLayer("P:B")->GetIndex();
    EXPECT_EQ(rig.Manager()->SetLayerSortModes("P:B", 2, 1), S_OK);
    EXPECT_EQ(main->GetBinSortMode(2 * index), 2u);
    EXPECT_EQ(main->GetBinSortMode(2 * index + 1), 1u);
    std::vector<uint32_t> before;
    for (uint32_t bin = 0; bin < main->GetBinCount(); ++bin)
        before.push_back(main->GetBinSortMode(bin));
    // Unlike SetLayerCamera, an unknown name is answered with S_OK here, so the result says
    // nothing about whether a layer was found. Comparing each bin with its earlier mode is what
    // proves that nothing changed.
    EXPECT_EQ(rig.Manager()->SetLayerSortModes("P:Missing", 3, 3), S_OK);
    for (uint32_t bin = 0; bin < main->GetBinCount(); ++bin)
        EXPECT_EQ(main->GetBinSortMode(bin), before[bin]) << bin;
}

TEST_F(RecordedManager, ListenersHearAWindowModeChangeInOrder)
{
    FrameRig rig(kThreeLayers);
    XMetalRenderManager* manager = rig.Manager();
    std::vector<std::string> calls;
    HuxPtr<RecordingListener> first(new RecordingListener(&calls, "first"));
    HuxPtr<RecordingListener> second(new RecordingListener(&calls, "second"));
    EXPECT_EQ(manager->AddDisplayListener(first.Get()), S_OK);
    // Adding a listener twice succeeds but stores it once: three calls leave a count of 2. A
    // second entry would also show up below as doubled "first" lines.
    EXPECT_EQ(manager->AddDisplayListener(first.Get()), S_OK);
    EXPECT_EQ(manager->AddDisplayListener(second.Get()), S_OK);
    EXPECT_EQ(manager->GetListenerCount(), 2u);

    // Each stage goes to both listeners before the next stage begins, in the order they were
    // added. A listener may therefore count on every other one having heard "changing" before any
    // device is released.
    EXPECT_EQ(manager->ChangeWindowMode(1), S_OK);
    const std::vector<std::string> expected = {"first changing 1", "second changing 1", "first released",
                                               "second released",  "first changed 1",   "second changed 1"};
    EXPECT_EQ(calls, expected);
    DisplayModeRecord current;
    manager->GetDisplayMode(&current);
    EXPECT_EQ(current.WindowMode, 1u);
    EXPECT_EQ(current.Width, manager->GetPendingDisplayMode().Width);
    EXPECT_NE(manager->GetDrawAction(), nullptr) << "devices made again";

    EXPECT_EQ(manager->RemoveDisplayListener(first.Get()), S_OK);
    // Removing a listener that is no longer registered answers 1, which SUCCEEDED also accepts, so
    // a caller that wants to tell the cases apart must compare the exact value.
    EXPECT_EQ(manager->RemoveDisplayListener(first.Get()), 1);
    EXPECT_EQ(manager->GetListenerCount(), 1u);
}

TEST_F(RecordedManager, APausedFrameDrawsNothingAndLeavesThePoolUnstarted)
{
    FrameRig rig(kThreeLayers);
    rig.UseCamera("P:A");
    // The layer is given something to draw; with an empty layer, a log without encoders would not
    // show that the pause had any effect.
    rig.AddQuads("P:A", {{-1.0f, -1.0f, 1.0f, 1.0f, 0.5f, {255, 0, 0, 255}}});
    rig.Manager()->SetRenderingPaused(1);
    // Whatever the rig's setup recorded is dropped, so the count below covers the two paused calls
    // alone.
    hostDevice->ClearRecordingLog();
    EXPECT_EQ(rig.Manager()->RenderFrame(-1, -1, 0.5f), S_OK);
    EXPECT_EQ(rig.Manager()->RenderLayers(-1, -1, 0.5f), S_OK);
    EXPECT_EQ(Count(hostDevice->GetRecordingLog(), "encoder#"), 0u);
    EXPECT_FALSE(rig.Manager()->GetCullsortPool().IsStarted());
    // Pausing stops time but not the counter: both calls pass 0.5 and time stays at 0, while the
    // frame counter still goes up once for each call and reaches 2.
    EXPECT_EQ(rig.Manager()->GetTime(), 0.0f);
    EXPECT_EQ(rig.Manager()->GetFrameCounter(), 2u);
}

namespace
{
// A logical display that counts its updates.
class CountingDisplay final : public XDisplayLogical
{
public:
    // The count lives with the test, which can zero it between frames without going through the
    // display.
    explicit CountingDisplay(int* updates) : m_updates(updates) {}
    void Update() override { ++*m_updates; }

private:
    int* m_updates;
};
} // namespace

// A display's update takes in what its passes drew (the game's display reads the land's
// collision target back): a paused frame, which draws nothing, updates no display, threaded or
// not; the next frame that draws updates it once.
TEST_F(RecordedManager, APausedFrameUpdatesNoDisplay)
{
    FrameRig rig(kThreeLayers);
    rig.UseCamera("P:A");
    rig.AddQuads("P:A", {{-1.0f, -1.0f, 1.0f, 1.0f, 0.5f, {255, 0, 0, 255}}});
    XDisplayManager* displays = XDisplayManager::GetInstance();
    int updates = 0;
    auto* display = new CountingDisplay(&updates);
    display->Reset();
    const uint32_t id = displays->AddDisplay(display, "Counting", nullptr);
    ASSERT_NE(id, 0u);
    ASSERT_EQ(displays->Get(1), XDisplayManager::kGet_Current);
    // Four rounds run: threaded paused, threaded drawing, then the same two single-threaded.
    // Drawing follows pausing each time, so a pause that failed to lift would be caught as well.
    for (const bool threaded : {true, false})
        for (const uint8_t paused : {uint8_t(1), uint8_t(0)})
        {
            SCOPED_TRACE(std::string(threaded ? "threaded" : "single-threaded") + (paused != 0 ? ", paused" : ""));
            updates = 0;
            rig.Manager()->SetRenderingPaused(paused);
            // The counting display is selected before the frame and let go after it in every
            // round, so it is the selected one while the frame runs.
            ASSERT_TRUE(displays->Select(id));
            EXPECT_EQ(threaded ? rig.Manager()->RenderFrame(-1, -1, 0.5f) : rig.Manager()->RenderLayers(-1, -1, 0.5f),
                      S_OK);
            displays->Release();
            // The frame call answers S_OK in both cases, so the count is the only evidence. It
            // must be exactly 1 when drawing: two updates for one frame would fail too.
            EXPECT_EQ(updates, paused != 0 ? 0 : 1);
        }
}

TEST_F(RecordedManager, APassTiedToAnotherDisplayIsNotBegun)
{
    FrameRig rig(kThreeLayers);
    rig.UseCamera("P:A");
    rig.AddQuads("P:A", {{-1.0f, -1.0f, 1.0f, 1.0f, 0.5f, {255, 0, 0, 255}}});
    ScenePass* pass = rig.Script()->FindPass("P");
    pass->SetDisplayId(3);
    for (bool threaded : {true, false})
    {
        // The log is cleared on each turn so that the threaded and the single-threaded path are
        // judged separately.
        hostDevice->ClearRecordingLog();
        if (threaded)
            rig.Manager()->RenderFrame(-1, -1, 0.0f);
        else
            rig.Manager()->RenderLayers(-1, -1, 0.0f);
        EXPECT_EQ(Count(hostDevice->GetRecordingLog(), "encoder#"), 0u) << threaded;
    }
    // The window's display is 1: a pass tied to it is drawn.
    pass->SetDisplayId(1);
    hostDevice->ClearRecordingLog();
    rig.Manager()->RenderFrame(-1, -1, 0.0f);
    // This is the counterpart to the zeros above: with the same quad and camera, one draw now
    // appears, so the display id alone kept the pass from being drawn.
    EXPECT_EQ(Count(hostDevice->GetRecordingLog(), "drawIndexedPrimitives"), 1u);
}

TEST_F(RecordedManager, TheDrawActionStartsWithTheDefaultStates)
{
    FrameRig rig(kThreeLayers);
    uint32_t count = 0;
    XAttribute* const* states = rig.Manager()->GetDrawAction()->GetStateAttributes(&count);
    uint32_t found = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        XAttribute* state = states[i];
        EXPECT_TRUE(XSIsChanged(state));
        // XSCast gives null for a node of another class, so the chain sorts each attribute by
        // class and counts it only when it holds the expected value.
        if (auto* cull = XSCast<XCullFace>(state))
            found += cull->GetCullMode() == 2 ? 1 : 0;
        else if (auto* shade = XSCast<XShadeMode>(state))
            found += shade->GetShadeMode() == 2 ? 1 : 0;
        else if (auto* fill = XSCast<XFillMode>(state))
            found += fill->GetFillMode() == 3 ? 1 : 0;
        else if (auto* alpha = XSCast<XIgnoreVertexAlpha>(state))
            found += !alpha->GetEnable() ? 1 : 0;
    }
    // Both numbers are needed. One wrong value leaves count at 4 but drops found to 3, while an
    // additional attribute of another class raises count and leaves found at 4.
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(found, 4u);
}

TEST_F(RecordedManager, UpdateSceneGathersIntoOneSceneEmptiedEachTime)
{
    FrameRig rig(kThreeLayers);
    EXPECT_EQ(rig.Manager()->UpdateScene(), S_OK);
    IXScene* scene = rig.Manager()->GetScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(rig.Manager()->UpdateScene(), S_OK);
    // The pointer taken after the first update is compared after the second, so the manager must
    // refill its scene and not replace it.
    EXPECT_EQ(rig.Manager()->GetScene(), scene);
    EXPECT_EQ(scene->GetCameraCount(), 0u);
}
