// The deferred renderer without a render manager: its values, the mode switch that waits for
// Initialise, a display change raised once and cleared by the frame step, and the full-screen
// pass built once with its quad.
#include <gtest/gtest.h>

#include <cstring>

#include "Skurls/Render/DeferredRenderer.h"
#include "XS/attributes/XAlphaTest.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/core/XSNew.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/nodes/XGroup.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsVertexDataSet.h"
#include "XS/shaderinstances/XPsShaderInstance.h"

namespace
{
// The fixture gives each test a newly made renderer, which is one shared instance reached through
// static calls. Most tests walk it through initialise, mode switch and frame update, and watch its
// state and its dirty, rebuild and display flags after each step. The order matters, as the mode
// switch has no effect before Initialise. The pass test uses only a static builder with a parent
// group of its own, and reads the built geometry back as plain arrays.
class DeferredRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Destroyed first, so that an instance left by other code in the same process is not
        // picked up with its old state.
        DeferredRenderer::DestroyInstance();
        deferred = DeferredRenderer::GetInstance();
    }
    void TearDown() override { DeferredRenderer::DestroyInstance(); }
    // Not owned: the pointer is dead once DestroyInstance has run.
    DeferredRenderer* deferred = nullptr;
};

TEST_F(DeferredRendererTest, ANewRendererHoldsItsValues)
{
    // Compared byte for byte below, so the values must be exactly these floats, the fourth one
    // included.
    const float ambient[4] = {0.01f, 0.01f, 0.01f, 0.0f};
    EXPECT_EQ(std::memcmp(deferred->GetAmbient(), ambient, sizeof(ambient)), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(deferred->GetExtents()[i], -9999.0f);
    EXPECT_EQ(deferred->GetScale(), 1.125f);
    EXPECT_FALSE(deferred->IsInitialised());
    // Both flags start set, which is what makes the first frame do its release and rebuild.
    EXPECT_TRUE(deferred->AreResourcesDirty());
    EXPECT_TRUE(deferred->NeedsRebuild());
    EXPECT_EQ(deferred->Initialise(), 1);
    EXPECT_EQ(deferred->GetState(), DeferredRenderer::kState_Initialised);
}

TEST_F(DeferredRendererTest, TheModeWaitsForInitialise)
{
    deferred->SetDeferredMode(true);
    // The early request does not switch the mode on. The test asks again after Initialise, so it
    // does not settle whether the first request is remembered.
    EXPECT_FALSE(deferred->IsDeferredModeOn());
    deferred->Update();
    // A frame before Initialise leaves the state at 0 instead of initialising on its own.
    EXPECT_EQ(deferred->GetState(), 0);
    deferred->Initialise();
    deferred->SetDeferredMode(true);
    EXPECT_TRUE(deferred->IsDeferredModeOn());
}

TEST_F(DeferredRendererTest, ADisplayChangeIsSeenOnceAndTheFrameClearsIt)
{
    deferred->Initialise();
    deferred->SetDeferredMode(true);
    // The first frame releases what the reset left and rebuilds.
    deferred->Update();
    // The state moves on from initialised to released within this one frame, although the deferred
    // mode stays on.
    EXPECT_EQ(deferred->GetState(), DeferredRenderer::kState_Released);
    EXPECT_FALSE(deferred->NeedsRebuild());
    EXPECT_FALSE(deferred->AreResourcesDirty());
    EXPECT_FALSE(deferred->HasDisplayChanged());

    // The first size reported after the reset counts as a change, and the flag stays up until the
    // next Update.
    deferred->OnDisplayChanged(1280, 720, 0);
    EXPECT_TRUE(deferred->HasDisplayChanged());
    deferred->Update();
    EXPECT_FALSE(deferred->HasDisplayChanged());
    // The same display again is no change.
    deferred->OnDisplayChanged(1280, 720, 0);
    EXPECT_FALSE(deferred->HasDisplayChanged());
    // Width and height are the same as before, so the third value alone is enough to raise the
    // change.
    deferred->OnDisplayChanged(1280, 720, 1);
    EXPECT_TRUE(deferred->HasDisplayChanged());
    // Stored at the call itself, with no Update in between.
    EXPECT_EQ(deferred->GetDisplayFlag(), 1);
}

TEST_F(DeferredRendererTest, ResetGoesBackToANewRenderer)
{
    deferred->Initialise();
    deferred->SetDeferredMode(true);
    // This frame clears the rebuild and dirty flags, so finding them set below proves that Reset
    // raised them.
    deferred->Update();
    deferred->Reset();
    EXPECT_FALSE(deferred->IsInitialised());
    EXPECT_FALSE(deferred->IsDeferredModeOn());
    EXPECT_TRUE(deferred->NeedsRebuild());
    EXPECT_TRUE(deferred->AreResourcesDirty());
}

template <class T> std::vector<T> Values(const XPsVertexDataSet* stream)
{
    // The stream's count is in bytes, hence the division: four corners of three floats are 48
    // bytes and give 12 values.
    std::vector<T> out(stream->m_data.GetCount() / sizeof(T));
    std::memcpy(out.data(), stream->m_data.GetElementsAs<uint8_t>(), out.size() * sizeof(T));
    return out;
}

TEST_F(DeferredRendererTest, AFullScreenPassIsBuiltOnceWithItsQuad)
{
    HuxPtr<XGroup> parent = XSMakeByRecord<XGroup>();
    ASSERT_TRUE(parent);
    FullScreenPass pass;
    ASSERT_TRUE(DeferredRenderer::BuildFullScreenPass(parent.Get(), &pass, "Full-screen combination",
                                                      "RenderFinalPass", "Root.System.FinalPassV.Vert",
                                                      "Root.System.FinalPassF.Frag", false, false, "POST"));
    XPsShaderInstance* shader = pass.shader.Get();
    ASSERT_NE(shader, nullptr);
    EXPECT_STREQ(static_cast<const char*>(shader->m_libraryName), "RenderFinalPass");
    // Slot 0 holds the vertex program and slot 1 the fragment program.
    EXPECT_STREQ(static_cast<const char*>(pass.programs[0]->m_name), "Root.System.FinalPassV.Vert");
    EXPECT_STREQ(static_cast<const char*>(pass.programs[1]->m_name), "Root.System.FinalPassF.Frag");
    EXPECT_EQ(pass.depthTest->GetCompareFunction(), 7u);
    EXPECT_FALSE(pass.depthTest->GetEnable());
    EXPECT_FALSE(pass.depthWrite->GetEnable());
    EXPECT_TRUE(pass.alphaTest->GetEnable());
    EXPECT_EQ(pass.alphaTest->GetCompareFunction(), 7u);
    EXPECT_EQ(pass.blend->GetSourceFactor(), 1u);
    EXPECT_EQ(pass.blend->GetDestFactor(), 0u);

    // Two separate streams, positions first and texture coordinates second, not one interleaved
    // buffer.
    ASSERT_EQ(pass.geometry->m_vertexData.GetCount(), 2u);
    const XPsVertexDataSet* positions = pass.vertices[0].Get();
    const XPsVertexDataSet* uvs = pass.vertices[1].Get();
    EXPECT_STREQ(static_cast<const char*>(positions->m_psParameterName), "INvert.Position");
    EXPECT_EQ(positions->m_usageType, 1u);
    EXPECT_EQ(positions->m_dimensions, 3);
    // Four corners at depth 0, from (-1, -1) round by (1, -1) and (1, 1) to (-1, 1).
    EXPECT_EQ(Values<float>(positions),
              (std::vector<float>{-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0}));
    EXPECT_STREQ(static_cast<const char*>(uvs->m_psParameterName), "INvert.UV");
    EXPECT_EQ(uvs->m_usageType, 8u);
    // The second coordinate runs against y: the corner at (-1, -1) gets (0, 1) and the one at (-1,
    // 1) gets (0, 0).
    EXPECT_EQ(Values<float>(uvs), (std::vector<float>{0, 1, 1, 1, 1, 0, 0, 0}));
    // Unlike the vertex data, this count is in indices and not in bytes: it is 6 for the two
    // triangles.
    std::vector<uint16_t> indices(pass.indices->m_index.GetCount());
    std::memcpy(indices.data(), pass.indices->m_index.GetElementsAs<uint16_t>(), indices.size() * sizeof(uint16_t));
    // Both triangles share the diagonal from corner 0 to corner 2 and wind the same way, so a cull
    // mode would treat them alike.
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    ASSERT_EQ(parent->GetChildCount(), 1u);
    // The cast brings the shape to the interface type that the child is compared as.
    EXPECT_EQ(parent->GetChild(0), static_cast<IXSerializable*>(pass.shape.Get()));

    // A second build keeps the first.
    ASSERT_TRUE(DeferredRenderer::BuildFullScreenPass(parent.Get(), &pass, "again", "Other", "a", "b", true, true,
                                                      "POST"));
    // The second call succeeds although its names and flags differ, and they are ignored: a built
    // pass has to be released before other settings can take hold.
    EXPECT_EQ(pass.shader.Get(), shader);
    EXPECT_EQ(parent->GetChildCount(), 1u);
    // Released, the shape leaves its parent.
    pass.Release();
    // Release itself takes the shape out of the group, while the pass object and the parent are
    // both still alive.
    EXPECT_EQ(parent->GetChildCount(), 0u);
    EXPECT_FALSE(pass.IsBuilt());
}
} // namespace
