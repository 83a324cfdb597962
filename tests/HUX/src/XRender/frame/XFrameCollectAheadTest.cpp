// Each layer's job collects what it can of its bins before the render thread draws them, and
// stops where the render thread must take over. Frames of scenes that make it stop at every such
// place (records not yet prepared, a shape placed twice in a layer and in a layer two passes
// draw, a geometry set changed, textures made while the frame draws, a layer function, a script
// swap, paused frames, an empty layer, a full bin) are the same as the single-threaded frame's
// and as those of a threaded frame whose render thread collects every bin itself (the jobs'
// collection is dropped behind a layer whose functions ran): pixels on the Vulkan back end, calls
// on the recording one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "HUX/src/XRender/frame/FrameTestKit.h"
#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "HUX/src/XRender/scenescript/SceneScriptTestKit.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsVertexDataSet.h"
#include "XS/transforms/XTransform.h"
#include "metal/MTLDevice.h"

using namespace FrameTest;

namespace
{
// Two passes into one canvas; the shared layer is drawn by both, through cameras of their own.
const char* const kScene = R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Surface 'S_Depth' Format 'DEPTH24' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth 'S_Depth' NoResolve
Define Pass 'P' Using Canvas 'C_Main' Clear Colour(0,0,0,255) Clear Depth
{
    'Ground'
    'Mid'
    Shared 'Both'
}
Define Pass 'Q' Using Canvas 'C_Main'
{
    Shared 'Both'
    'Top'
}
)";


enum class Stop
{
    kNothing,
    kNewShapes,
    kGeometryChanged,
    kLayerFunction,
    kScriptSwap,
    kPaused,
    kEmptyLayerFilled,
    kFullBin,
    // Many frames of new shapes, changed geometry, pauses and a transform moved every frame.
    kMixed,
};

struct StopCase
{
    const char* name;
    Stop stop;
    // The single-threaded frame draws what the threaded frame's full bin refuses.
    bool singleToo = true;
    int frames = 6;
};

void PrintTo(const StopCase& c, std::ostream* out)
{
    *out << c.name;
}

enum class Mode
{
    kThreaded,
    kRenderThreadCollects,
    kSingle,
};

XPsShape* s_changedByFunction = nullptr;
int s_functionCalls = 0;

// The shape's quad moved along x by dx, its geometry set marked changed.
void MoveGeometry(XPsShape* shape, float dx)
{
    auto* set = XSCast<XPsGeoSet>(shape->m_geometry.Get());
    auto* positions = XSCast<XPsVertexDataSet>(
        XContainer::FromSerializable(set->m_vertexData.GetElementsAs<IXSerializable*>()[0]));
    const uint32_t bytes = positions->m_data.GetCount();
    std::vector<float> xyz(bytes / sizeof(float));
    std::memcpy(xyz.data(), positions->m_data.GetElementsAs<uint8_t>(), xyz.size() * sizeof(float));
    for (size_t i = 0; i < xyz.size(); i += 3)
        xyz[i] += dx;
    std::memcpy(HuxArray::Resize(positions->m_data.GetField(), bytes, 1, 0), xyz.data(), xyz.size() * sizeof(float));
    XSMarkChanged(set);
}

// Moves the geometry of a layer drawn after its own, as a layer function may: right on one
// frame, back on the next.
HRESULT MoveMidGeometry(SceneFunctionBinding*, const XString&, uint32_t*)
{
    if (s_changedByFunction != nullptr)
        MoveGeometry(s_changedByFunction, ++s_functionCalls % 2 != 0 ? 0.25f : -0.25f);
    return S_OK;
}

HRESULT DoNothing(SceneFunctionBinding*, const XString&, uint32_t*)
{
    return S_OK;
}

// Overlapping quads, each of a texture of its own: the opaque bins' order (by texture) shows in
// the calls, the blended ones' (by depth) in the pixels too. No two overlap at one depth, where
// the single-threaded frame breaks the tie its own way.
void FillScene(FrameRig& rig, bool fullBin, bool midEmpty, bool shared)
{
    rig.UseCamera("P:Ground,P:Mid,Q:Top,Both");
    rig.AddQuads("P:Ground", {{-1.0f, -1.0f, 0.2f, 0.2f, 0.6f, {255, 0, 0, 255}},
                              {-0.5f, -0.5f, 0.6f, 0.6f, 0.65f, {0, 0, 255, 255}},
                              {-0.2f, -0.9f, 0.9f, 0.1f, 0.7f, {0, 255, 0, 255}}});
    if (fullBin)
        for (int i = 0; i < 1010; ++i)
        {
            const float x = -1.0f + 0.0019f * float(i);
            const uint8_t g = uint8_t(i & 0xFF);
            rig.AddQuads("P:Ground", {{x, 0.7f, x + 0.05f, 0.95f, 0.5f, {g, 128, uint8_t(255 - g), 255}}});
        }
    if (!midEmpty)
    {
        rig.AddQuads("P:Mid", {{-0.8f, -0.3f, 0.3f, 0.8f, 0.4f, {255, 255, 0, 128}, true},
                               {-0.3f, -0.8f, 0.8f, 0.3f, 0.45f, {0, 255, 255, 128}, true},
                               {0.4f, 0.4f, 0.9f, 0.9f, 0.5f, {255, 0, 255, 255}}});
        s_changedByFunction = rig.AddQuads("P:Mid", {{-0.9f, 0.5f, -0.4f, 0.9f, 0.3f, {128, 0, 255, 255}}});
        // One shape twice in a layer.
        rig.AddPlacedQuad("P:Mid", {-0.95f, -0.95f, -0.7f, -0.7f, 0.2f, {255, 128, 0, 255}}, {0.0f, 0.4f});
    }
    // And in a layer two passes draw: which of the two jobs takes the shape's own record is a
    // race, so which draw binds the shape's own uniforms is too (the pixels are the same).
    if (shared)
    {
        rig.AddPlacedQuad("Both", {-0.95f, -0.6f, -0.7f, -0.3f, 0.2f, {255, 128, 0, 255}}, {0.0f, 0.4f});
        rig.AddQuads("Both", {{0.6f, -0.95f, 0.95f, -0.6f, 0.25f, {128, 255, 0, 255}}});
    }
    rig.AddQuads("Q:Top", {{-0.4f, 0.2f, 0.4f, 0.6f, 0.1f, {255, 255, 255, 96}, true}});
    rig.Script()->FindPass("P")->SetCamera(FrameRig::ScreenCamera(0.0f));
    rig.Script()->FindPass("Q")->SetCamera(FrameRig::ScreenCamera(0.1f));
}

void MoveChildren(SceneLayer* from, SceneLayer* to)
{
    XGroup* source = from->GetGroup();
    for (uint32_t i = 0, n = source->m_children.GetCount(); i < n; ++i)
        DrawTest::Append(to->GetGroup(), &XGroup::m_children,
                         XContainer::FromSerializable(source->m_children.GetElementsAs<IXSerializable*>()[i]));
}

// The log with each object's serial replaced by the order it first appears in, and without the
// drawables' numbers: two rigs make their objects under serials of their own, and a view counts
// the frames it presented.
std::string BySeenOrder(const std::string& log)
{
    std::map<std::string, size_t> seen;
    std::string out;
    size_t at = 0;
    while (at < log.size())
    {
        size_t mark = log.find_first_of("#\n", at);
        if (mark == std::string::npos)
        {
            out.append(log, at, std::string::npos);
            break;
        }
        size_t end = mark + 1;
        while (end < log.size() && std::isdigit(static_cast<unsigned char>(log[end])))
            ++end;
        if (log[mark] == '\n')
        {
            out.append(log, at, end - at);
            at = end;
            if (log.compare(at, 18, "  presentDrawable ") == 0)
            {
                out += "  presentDrawable";
                at = log.find(' ', at + 18);
            }
            continue;
        }
        size_t start = mark;
        while (start > at && std::isalnum(static_cast<unsigned char>(log[start - 1])))
            --start;
        out.append(log, at, mark + 1 - at);
        out += std::to_string(seen.emplace(log.substr(start, end - start), seen.size()).first->second);
        at = end;
    }
    return out;
}

// The commands each command buffer carries, in order, without the objects made: where a
// commit's lines fall among them is the queue's timing, and whether a state is made or found
// in the device's caches can hang on where the allocator put the objects of an earlier rig.
std::string Commands(const std::string& log)
{
    std::string commands;
    size_t at = 0;
    while (at < log.size())
    {
        const size_t end = std::min(log.find('\n', at), log.size() - 1) + 1;
        if (log.compare(at, 3, "new") != 0)
            commands.append(log, at, end - at);
        at = end;
    }
    return BySeenOrder(commands);
}

struct FrameOut
{
    std::vector<uint8_t> pixels;
    std::string calls;
};

// Every frame's pixels (on the Vulkan back end) or calls (on the recording one).
std::vector<FrameOut> RunFrames(const StopCase& c, Mode mode, bool vulkan, std::shared_ptr<host::MTLDevice> host)
{
    std::vector<FrameOut> out;
    s_functionCalls = 0;
    FrameRig rig(kScene);
    FillScene(rig, c.stop == Stop::kFullBin, c.stop == Stop::kEmptyLayerFilled, vulkan);
    if (mode == Mode::kRenderThreadCollects)
        rig.Script()->FindLayer("P:Ground")->AddFunctionCall(&DoNothing, "", "DoNothing");
    if (c.stop == Stop::kLayerFunction)
        rig.Script()->FindLayer("P:Ground")->AddFunctionCall(&MoveMidGeometry, "", "MoveMidGeometry");
    HuxPtr<SceneScript> swapped;
    XTransform* moved = c.stop == Stop::kMixed
                            ? rig.AddQuadUnderTransform("P:Mid", {-0.2f, -0.2f, 0.2f, 0.2f, 0.35f, {90, 60, 30, 255}})
                            : nullptr;
    for (int frame = 0; frame < c.frames; ++frame)
    {
        const bool mixed = c.stop == Stop::kMixed;
        if (mixed)
        {
            moved->SetTranslate({0.02f * float(frame % 11), 0.0f, 0.0f});
            if (frame % 5 == 2)
                MoveGeometry(s_changedByFunction, frame % 2 != 0 ? 0.25f : -0.25f);
            rig.Manager()->SetRenderingPaused(frame % 23 == 11 ? 1 : 0);
        }
        switch (mixed ? (frame % 17 == 5 ? Stop::kNewShapes : Stop::kNothing) : c.stop)
        {
        case Stop::kNewShapes:
            // A record the job meets first in the middle of its bins, and in the last layer.
            if (mixed || frame == 2 || frame == 4)
            {
                const float y = frame == 2 ? -0.1f : 0.3f;
                rig.AddQuads("P:Ground", {{-0.7f, y, 0.7f, y + 0.3f, 0.55f - 0.001f * float(frame), {uint8_t(40 * frame), 200, 90, 255}}});
                rig.AddQuads("Q:Top", {{0.2f, y, 0.9f, y + 0.2f, 0.15f - 0.001f * float(frame), {20, 90, uint8_t(40 * frame), 128}, true}});
            }
            break;
        case Stop::kGeometryChanged:
            if (frame == 3)
                MoveGeometry(s_changedByFunction, 0.25f);
            break;
        case Stop::kScriptSwap:
            if (frame == 3)
            {
                // The same shapes, prepared already, in a script of new layers and new tasks.
                HRESULT parsed = E_FAIL;
                swapped = SceneScriptTest::ParseScript(kScene, &parsed, 64, 64);
                EXPECT_EQ(parsed, S_OK);
                for (const char* layer : {"P:Ground", "P:Mid", "Both", "Q:Top"})
                    MoveChildren(rig.Script()->FindLayer(layer), swapped->FindLayer(layer));
                if (mode == Mode::kRenderThreadCollects)
                    swapped->FindLayer("P:Ground")->AddFunctionCall(&DoNothing, "", "DoNothing");
                rig.Manager()->SetSceneScript(swapped.Get());
                rig.FillScript(swapped.Get());
                rig.UseCamera("P:Ground,P:Mid,Q:Top,Both");
                swapped->FindPass("P")->SetCamera(FrameRig::ScreenCamera(0.0f));
                swapped->FindPass("Q")->SetCamera(FrameRig::ScreenCamera(0.1f));
            }
            break;
        case Stop::kPaused:
            rig.Manager()->SetRenderingPaused(frame == 2 || frame == 3 ? 1 : 0);
            break;
        case Stop::kEmptyLayerFilled:
            if (frame == 3)
                rig.AddQuads("P:Mid", {{-0.8f, -0.3f, 0.3f, 0.8f, 0.4f, {255, 255, 0, 128}, true},
                                       {-0.3f, -0.8f, 0.8f, 0.3f, 0.45f, {0, 255, 255, 128}, true}});
            break;
        default:
            break;
        }
        if (!vulkan)
            host->ClearRecordingLog();
        const HRESULT hr = mode == Mode::kSingle ? rig.Manager()->RenderLayers(-1, -1, 1.0f / 60)
                                                 : rig.Manager()->RenderFrame(-1, -1, 1.0f / 60);
        EXPECT_EQ(hr, S_OK);
        FrameOut got;
        if (vulkan)
            got.pixels = rig.SurfacePixels("S_Colour");
        else
        {
            HMetalDevice::GetInstance()->WaitUntilQueueIdle(HMetalDevice::kReadBackWaitMs);
            got.calls = Commands(host->GetRecordingLog());
        }
        out.push_back(std::move(got));
    }
    s_changedByFunction = nullptr;
    return out;
}

const StopCase kCases[] = {
    {"Steady", Stop::kNothing},
    {"NewShapes", Stop::kNewShapes},
    {"GeometryChanged", Stop::kGeometryChanged},
    {"LayerFunction", Stop::kLayerFunction},
    {"ScriptSwap", Stop::kScriptSwap},
    {"Paused", Stop::kPaused},
    {"EmptyLayerFilled", Stop::kEmptyLayerFilled},
    {"FullBin", Stop::kFullBin, false},
    {"Mixed", Stop::kMixed, true, 90},
};

class VulkanCollectAhead : public MetalDeviceTest::VulkanDeviceTest, public ::testing::WithParamInterface<StopCase>
{
};

class RecordedCollectAhead : public MetalDeviceTest::RecordingDeviceTest,
                             public ::testing::WithParamInterface<StopCase>
{
};
} // namespace

TEST_P(VulkanCollectAhead, FramesAreThoseOfTheRenderThreadsCollectionAndOfTheSingleThreadedFrame)
{
    const StopCase& c = GetParam();
    const std::vector<FrameOut> threaded = RunFrames(c, Mode::kThreaded, true, hostDevice);
    const std::vector<FrameOut> collected = RunFrames(c, Mode::kRenderThreadCollects, true, hostDevice);
    const std::vector<FrameOut> single = c.singleToo ? RunFrames(c, Mode::kSingle, true, hostDevice) : collected;
    ASSERT_EQ(threaded.size(), size_t(c.frames));
    ASSERT_EQ(collected.size(), size_t(c.frames));
    ASSERT_EQ(single.size(), size_t(c.frames));
    for (int frame = 0; frame < c.frames; ++frame)
    {
        EXPECT_TRUE(threaded[frame].pixels == collected[frame].pixels) << "frame " << frame;
        EXPECT_TRUE(threaded[frame].pixels == single[frame].pixels) << "frame " << frame;
    }
    // The scene is there: the ground's red corner.
    EXPECT_EQ(At(threaded.back().pixels, 2, 32), std::vector<uint8_t>({255, 0, 0, 255}));
}

TEST_P(RecordedCollectAhead, CallsAreThoseOfTheRenderThreadsCollection)
{
    const StopCase& c = GetParam();
    // The device's first frame makes the objects every later one shares (the uniform arena).
    RunFrames(c, Mode::kThreaded, false, hostDevice);
    const std::vector<FrameOut> threaded = RunFrames(c, Mode::kThreaded, false, hostDevice);
    const std::vector<FrameOut> collected = RunFrames(c, Mode::kRenderThreadCollects, false, hostDevice);
    ASSERT_EQ(threaded.size(), collected.size());
    for (size_t frame = 0; frame < threaded.size(); ++frame)
    {
        EXPECT_EQ(threaded[frame].calls, collected[frame].calls) << "frame " << frame;
    }
    EXPECT_NE(Count(threaded.back().calls, "drawIndexedPrimitives"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Stops, VulkanCollectAhead, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Stops, RecordedCollectAhead, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });
