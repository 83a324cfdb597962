// The paper-clip player on a small library: frames decoded into vertex positions, texture
// coordinates and colours as exact numbers; which frame a clip time shows, with and without
// Loop, past the end and for a clip without frames; overrides; node transforms in both planes;
// the caller's limits; textures and shaders of the built shape.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "HUX/src/XSAnim/AnimScene.h"
#include "HUX/src/XSAnim/paperclip/PaperClipFixture.h"
#include "XBase/Huxmo.h"
#include "XMath/XColor.h"
#include "XS/geometry/XTriangleSet.h"
#include "XS/images/XImage.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/shaders/XSimpleShader.h"
#include "XS/textures/XTextureMap.h"
#include "XS/vertexsets/XColor4ubSet.h"
#include "XS/vertexsets/XCoord3fSet.h"
#include "XS/vertexsets/XTexCoord2fSet.h"
#include "XSAnim/paperclip/XPaperClipInstance.h"

namespace
{
using PaperTest::Bits;

class XPaperClipInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        library = PaperTest::MakeLibrary();
        parent = AnimTest::Make<XGroup>("Parent");
        Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XPaperClipInstance, &IID_IXPaperClipInstance,
                                               player.ReceiveVoid());
        ASSERT_TRUE(player);
    }

    XPaperClipInstance* Player() { return static_cast<XPaperClipInstance*>(player.Get()); }
    XCoord3fSet* Coords()
    {
        return static_cast<XCoord3fSet*>(XContainer::FromSerializable(player->GetCoordSet()));
    }
    const XCoord3f* Positions() { return Coords()->m_coord.GetElementsAs<XCoord3f>(); }
    const XCoord2f* UVs()
    {
        return static_cast<XTexCoord2fSet*>(XContainer::FromSerializable(player->GetTexCoordSet()))
            ->m_texCoord.GetElementsAs<XCoord2f>();
    }
    uint32_t Colour(uint32_t vertex)
    {
        const XColor4ub* colours =
            static_cast<XColor4ubSet*>(XContainer::FromSerializable(player->GetColorSet()))
                ->m_color.GetElementsAs<XColor4ub>();
        uint32_t word = 0;
        std::memcpy(&word, &colours[vertex], sizeof(word));
        return word;
    }
    // Holds clip at a clip time: the time does not move while the frame is chosen.
    void ShowAt(uint32_t clip, uint32_t loop, float localTime)
    {
        ASSERT_EQ(player->Play(clip, loop), S_OK);
        player->SetRunning(0);
        player->SetLocalTime(localTime);
        player->Update(0.0f);
    }

    HuxPtr<XPaperClipLibrary> library;
    HuxPtr<XGroup> parent;
    HuxPtr<IXPaperClipInstance> player;
};

TEST_F(XPaperClipInstanceTest, BuildMakesOneTriangleSetUnderTheParentAndWritesFrameZero)
{
    ASSERT_EQ(player->Build(library, parent), S_OK);
    ASSERT_EQ(parent->GetChildCount(), 1u);
    XShape* shape = Player()->GetShape();
    EXPECT_EQ(parent->GetChild(0), static_cast<IXSerializable*>(shape));
    EXPECT_EQ(shape->m_bounds.radius, 50000.0f);
    EXPECT_EQ(shape->m_boundMode, uint32_t(kUpdateModeStatic));
    auto* triangles = static_cast<XTriangleSet*>(XContainer::FromSerializable(shape->m_geometry));
    EXPECT_EQ(triangles->GetClass(), XTriangleSet::GetStaticClass());
    EXPECT_EQ(triangles->m_primitiveCount, 2u);
    EXPECT_EQ(triangles->m_coordSet.Get(), player->GetCoordSet());
    EXPECT_EQ(triangles->m_texCoordSet.Get(), player->GetTexCoordSet());
    EXPECT_EQ(triangles->m_colorSet.Get(), player->GetColorSet());
    EXPECT_EQ(Player()->GetSpeed(), 1.0f);
    EXPECT_EQ(Player()->GetRunning(), 1);

    // Frame 0 is the base block: Body (drawn first) moved by 0.5 on texture frame 1, Arm at rest
    // on frame 0, although Wave's frames carry Arm's every element.
    EXPECT_EQ(Bits(Positions(), 6),
              Bits(std::vector<XCoord3f>{
                  {2.5f, 0, 0}, {0.5f, 2, 0}, {0.5f, 0, 2}, {1, 2, 0}, {3, -1, 0}, {0, 0, 5}}));
    EXPECT_EQ(Bits(UVs(), 6),
              Bits(std::vector<XCoord2f>{
                  {0.5f, 0.25f}, {0.75f, 0.25f}, {0.5f, 0.75f}, {0, 0}, {0.5f, 0}, {0.25f, 0.5f}}));
    for (uint32_t v = 0; v < 6; ++v)
        EXPECT_EQ(Colour(v), 0xFFFFFFFFu) << v;
}

TEST_F(XPaperClipInstanceTest, EveryWrittenFrameMarksItsArraysChangedAndLeavesASharedArrayAlone)
{
    ASSERT_EQ(player->Build(library, parent), S_OK);
    HuxArray* coords = Coords()->m_coord.Get();
    auto* texCoords = static_cast<XTexCoord2fSet*>(XContainer::FromSerializable(player->GetTexCoordSet()));
    auto* colours = static_cast<XColor4ubSet*>(XContainer::FromSerializable(player->GetColorSet()));
    const uint16_t before[3] = {coords->GetModificationCount(),
                                texCoords->m_texCoord.Get()->GetModificationCount(),
                                colours->m_color.Get()->GetModificationCount()};
    ShowAt(0, 0, 0.25f);
    EXPECT_EQ(Coords()->m_coord.Get(), coords);
    EXPECT_EQ(coords->GetModificationCount(), uint16_t(before[0] + 1));
    EXPECT_EQ(texCoords->m_texCoord.Get()->GetModificationCount(), uint16_t(before[1] + 1));
    EXPECT_EQ(colours->m_color.Get()->GetModificationCount(), uint16_t(before[2] + 1));

    // Someone else holds the positions of frame 2: frame 1 goes to an array of its own.
    coords->AddRef();
    const std::vector<uint32_t> frame2 = Bits(coords->GetElementsAs<XCoord3f>(), 6);
    ShowAt(0, 0, 0.15f);
    EXPECT_NE(Coords()->m_coord.Get(), coords);
    EXPECT_EQ(Bits(coords->GetElementsAs<XCoord3f>(), 6), frame2);
    EXPECT_NE(Bits(Positions(), 6), frame2);
    coords->Release();
}

TEST_F(XPaperClipInstanceTest, AFrameIsDecodedFromTheFlaggedElementsAndTheBaseRecord)
{
    ASSERT_EQ(player->Build(library, parent), S_OK);
    ShowAt(0, 0, 0.25f);
    EXPECT_EQ(Player()->GetCurrentFrame(), 2u);
    // Arm in frame 2: matrix (2, 0, 0, 0.5), translation (-1, 0, 0.25), texture frame 0. Body
    // carries no elements and keeps its base pose.
    EXPECT_EQ(
        Bits(Positions(), 6),
        Bits(std::vector<XCoord3f>{
            {2.5f, 0, 0}, {0.5f, 2, 0}, {0.5f, 0, 2}, {1, 1, 0.25f}, {5, -0.5f, 0.25f}, {-1, 0, 5.25f}}));
    EXPECT_EQ(Bits(UVs(), 6),
              Bits(std::vector<XCoord2f>{
                  {0.5f, 0.25f}, {0.75f, 0.25f}, {0.5f, 0.75f}, {0, 0}, {0.5f, 0}, {0.25f, 0.5f}}));

    // Frame 1 turns Arm a quarter, moves it by (1, 2, -0.5) and picks texture frame 1.
    ShowAt(0, 0, 0.15f);
    EXPECT_EQ(Bits(Positions() + 3, 3),
              Bits(std::vector<XCoord3f>{{-1, 3, -0.5f}, {2, 5, -0.5f}, {1, 2, 4.5f}}));
    EXPECT_EQ(Bits(UVs() + 3, 3),
              Bits(std::vector<XCoord2f>{{0.5f, 0.25f}, {0.75f, 0.25f}, {0.625f, 0.75f}}));
}

TEST_F(XPaperClipInstanceTest, ThePaperOfAxisXLiesInTheYZPlane)
{
    library->m_axis = kPaperAxis_X;
    ASSERT_EQ(player->Build(library, parent), S_OK);
    ShowAt(0, 0, 0.25f);
    EXPECT_EQ(Bits(Positions() + 3, 3),
              Bits(std::vector<XCoord3f>{{0, 4, 0.25f}, {2, -2, 0.25f}, {-1, 0, 2.75f}}));
}

struct FrameCase
{
    const char* name;
    uint32_t clip;
    uint32_t loop;
    float localTime;
    uint32_t frame;
    uint8_t playingAfter;
    float localTimeAfter;
};

class XPaperClipFrameChoice : public XPaperClipInstanceTest, public ::testing::WithParamInterface<FrameCase>
{
};

TEST_P(XPaperClipFrameChoice, TheClipTimeChoosesTheFrame)
{
    const FrameCase& c = GetParam();
    ASSERT_EQ(player->Build(library, parent), S_OK);
    ShowAt(c.clip, c.loop, c.localTime);
    EXPECT_EQ(Player()->GetCurrentFrame(), c.frame);
    uint8_t playing = 0xFF;
    player->IsPlaying(&playing);
    EXPECT_EQ(playing, c.playingAfter);
    EXPECT_EQ(Player()->GetLocalTime(), c.localTimeAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XPaperClipFrameChoice,
    ::testing::Values(FrameCase{"Playing", 0, 0, 0.25f, 2, 1, 0.25f},
                      // 0.45 s reaches frame 4 of 4: the last frame stays and the clip stops.
                      FrameCase{"EndStops", 0, 0, 0.45f, 3, 0, 0.45f},
                      FrameCase{"EndLoops", 0, 1, 0.45f, 0, 1, 0.0f},
                      // A long step past two ends: 10 frames of 4 show frame 2, not frame 6.
                      FrameCase{"LongStepLoops", 0, 1, 1.05f, 2, 1, 0.0f},
                      FrameCase{"LongerStepLoops", 0, 1, 0.75f, 3, 1, 0.0f},
                      FrameCase{"NegativeTimeShowsTheFirstFrame", 0, 0, -0.3f, 0, 1, -0.3f},
                      // A clip without frames shows its base frame and never divides by its length;
                      // looping, it is always past its end, so its time restarts.
                      FrameCase{"NoFramesLooping", 1, 1, 5.0f, 0, 1, 0.0f},
                      FrameCase{"NoFramesStops", 1, 0, 5.0f, 0, 0, 5.0f}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST_F(XPaperClipInstanceTest, UpdatePicksTheFrameBeforeItAdvancesTheClipTime)
{
    ASSERT_EQ(player->Build(library, parent), S_OK);
    ASSERT_EQ(player->Play(0, 0), S_OK);
    player->SetSpeed(2.0f);
    player->Update(0.0f);
    player->Update(0.1f); // frame 0, then the clip time becomes 0.2
    EXPECT_EQ(Player()->GetCurrentFrame(), 0u);
    EXPECT_EQ(Player()->GetLocalTime(), 0.2f);
    player->Update(0.1f);
    EXPECT_EQ(Player()->GetCurrentFrame(), 2u);
    player->SetRunning(0);
    player->Update(5.0f);
    EXPECT_EQ(Player()->GetLocalTime(), 0.2f);
    EXPECT_EQ(Player()->GetTime(), 5.0f);
}

TEST_F(XPaperClipInstanceTest, AnOverrideOffsetsTurnsAndColoursItsNodeFromTheNextFrame)
{
    ASSERT_EQ(player->Build(library, parent), S_OK);
    // Angle 0: only the offset and the colour.
    ASSERT_EQ(player->SetNodeOverride(0, 0, 0x11223344u, 1.0f, -2.0f, 0.0f), S_OK);
    EXPECT_EQ(Bits(Positions() + 3, 1), Bits(std::vector<XCoord3f>{{1, 2, 0}}));
    ShowAt(0, 0, 0.0f);
    EXPECT_EQ(Bits(Positions() + 3, 3), Bits(std::vector<XCoord3f>{{2, 0, 0}, {4, -3, 0}, {1, -2, 5}}));
    EXPECT_EQ(Colour(3), 0x11223344u);
    EXPECT_EQ(Colour(0), 0xFFFFFFFFu);

    // A quarter turn of the paper's plane: (a, b) becomes (a cos + b sin, b cos - a sin).
    ASSERT_EQ(player->SetNodeOverride(1, 3, 0x01020304u, 0.0f, 0.0f, 1.5707963f), S_OK);
    EXPECT_EQ(Player()->GetOverrideCount(), 2u);
    player->Update(0.0f);
    // Body turns about its own origin, then takes its translation of 0.5.
    EXPECT_NEAR(Positions()[0].x, 0.5f, 1e-6f);
    EXPECT_NEAR(Positions()[0].y, -2.0f, 1e-6f);
    EXPECT_NEAR(Positions()[1].x, 2.5f, 1e-6f);
    EXPECT_NEAR(Positions()[1].y, 0.0f, 1e-6f);
    EXPECT_EQ(Positions()[2].z, 2.0f);
    EXPECT_EQ(Colour(0), 0x01020304u);

    ASSERT_EQ(player->ClearOverrides(), S_OK);
    EXPECT_EQ(Player()->GetOverrideCount(), 0u);
    player->Update(0.0f);
    EXPECT_EQ(Bits(Positions(), 1), Bits(std::vector<XCoord3f>{{2.5f, 0, 0}}));
    EXPECT_EQ(Colour(3), 0xFFFFFFFFu);
}

TEST_F(XPaperClipInstanceTest, TheNodeTransformIsTheFramePoseAsARowVectorMatrix)
{
    ASSERT_EQ(player->Build(library, parent), S_OK);
    ShowAt(0, 0, 0.15f);
    XMatrix43f m;
    ASSERT_EQ(player->GetNodeTransform(0, &m), S_OK);
    const XMatrix43f planeZ = {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {1, 2, -0.5f}}};
    EXPECT_EQ(std::memcmp(&m, &planeZ, sizeof(m)), 0);
    // Every written vertex is the node's source position times that matrix.
    const XCoord3f written = Positions()[4];
    EXPECT_EQ(written.x, 3.0f * m.m[0][0] + -1.0f * m.m[1][0] + m.m[3][0]);
    EXPECT_EQ(written.y, 3.0f * m.m[0][1] + -1.0f * m.m[1][1] + m.m[3][1]);

    library->m_axis = kPaperAxis_X;
    ASSERT_EQ(player->GetNodeTransform(0, &m), S_OK);
    const XMatrix43f planeX = {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {1, 2, -0.5f}}};
    EXPECT_EQ(std::memcmp(&m, &planeX, sizeof(m)), 0);

    // Frame 0 reads the base record: Body's translation.
    player->Stop();
    ASSERT_EQ(player->GetNodeTransform(1, &m), S_OK);
    const XMatrix43f base = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5f, 0, 0}}};
    EXPECT_EQ(std::memcmp(&m, &base, sizeof(m)), 0);

    // A clip started after frame 2 of another is asked before its first frame is written: the
    // new clip has no frame 2, so its base record answers: Arm raised by 1.
    library->m_axis = kPaperAxis_Z;
    ShowAt(0, 0, 0.25f);
    ASSERT_EQ(Player()->GetCurrentFrame(), 2u);
    ASSERT_EQ(player->Play(1, 0), S_OK);
    ASSERT_EQ(player->GetNodeTransform(0, &m), S_OK);
    const XMatrix43f stillBase = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}}};
    EXPECT_EQ(std::memcmp(&m, &stillBase, sizeof(m)), 0);
}

TEST_F(XPaperClipInstanceTest, TheCallersLimitsAreChecked)
{
    XMatrix43f m;
    EXPECT_EQ(player->Play(0, 0), E_INVALIDARG); // nothing built
    EXPECT_EQ(player->GetNodeTransform(0, &m), E_FAIL);
    EXPECT_EQ(player->Update(1.0f), S_OK);
    ASSERT_EQ(player->Build(library, parent), S_OK);
    EXPECT_EQ(player->Play(2, 1), E_INVALIDARG);
    EXPECT_EQ(Player()->GetCurrentClip(), 0u);
    EXPECT_EQ(player->GetNodeTransform(2, &m), E_INVALIDARG);
    EXPECT_EQ(player->SetNodeOverride(64, 0, 0, 0, 0, 0), E_INVALIDARG);
    EXPECT_EQ(player->SetNodeOverride(0, 8, 0, 0, 0, 0), E_INVALIDARG);
    EXPECT_EQ(Player()->GetOverrideCount(), 0u);
    EXPECT_EQ(player->FindClip("Still"), 1u);
    EXPECT_EQ(player->FindClip("still"), 0xFFFFFFFFu);
    EXPECT_EQ(player->FindClip("Run"), 0xFFFFFFFFu);
}

TEST_F(XPaperClipInstanceTest, APlayerRebuiltOnALibraryWithoutClipsReadsNoClip)
{
    ASSERT_EQ(player->Build(library, parent), S_OK);
    ASSERT_EQ(player->Play(0, 1), S_OK);
    player->Update(0.0f);
    // The clip that was playing is gone with its library: nothing is left to read.
    HuxPtr<XPaperClipLibrary> empty = AnimTest::Make<XPaperClipLibrary>();
    ASSERT_EQ(player->Build(empty, parent), S_OK);
    EXPECT_EQ(player->Update(0.1f), S_OK);
    EXPECT_EQ(player->Update(0.2f), S_OK);
    EXPECT_EQ(Player()->GetCurrentFrame(), 0u);
    EXPECT_EQ(Player()->GetTime(), 0.2f);
    EXPECT_EQ(Coords()->m_coord.GetCount(), 0u);
    XMatrix43f m;
    EXPECT_EQ(player->GetNodeTransform(0, &m), E_INVALIDARG);
}

TEST_F(XPaperClipInstanceTest, TheShapesShaderAndItsFirstTextureAreReplaced)
{
    HuxPtr<XSimpleShader> shader = AnimTest::Make<XSimpleShader>();
    library->m_shader = static_cast<IXSerializable*>(shader.Get());
    ASSERT_EQ(player->Build(library, parent), S_OK);
    EXPECT_EQ(player->GetShader(), static_cast<IXSerializable*>(shader.Get()));
    HuxPtr<XImage> image = AnimTest::Make<XImage>();
    EXPECT_EQ(player->SetTexture(image), E_FAIL); // no texture stage to take it

    HuxPtr<XTextureMap> map = AnimTest::Make<XTextureMap>();
    XContainer::AppendToArrayField(shader, XFieldOffsetOf(&XSimpleShader::m_textureStages),
                                   static_cast<IXSerializable*>(map.Get()));
    ASSERT_EQ(player->SetTexture(image), S_OK);
    EXPECT_EQ(map->m_texture.Get(), static_cast<IXSerializable*>(image.Get()));

    HuxPtr<XSimpleShader> other = AnimTest::Make<XSimpleShader>();
    ASSERT_EQ(player->SetShader(other), S_OK);
    EXPECT_EQ(player->GetShader(), static_cast<IXSerializable*>(other.Get()));
    EXPECT_EQ(library->m_shader.Get(), static_cast<IXSerializable*>(shader.Get()));
}
} // namespace
