// The paper-clip library at the border: a library whose indices or lengths do not hold is
// refused with a logged reason and nothing is built from it; a library travels through a
// binary archive and plays the same frames afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HUX/src/XSAnim/AnimScene.h"
#include "HUX/src/XSAnim/AnimTestSupport.h"
#include "HUX/src/XSAnim/paperclip/PaperClipFixture.h"
#include "XBase/Huxmo.h"
#include "XMath/XVector.h"
#include "XS/nodes/XGroup.h"
#include "XS/vertexsets/XCoord3fSet.h"
#include "XSAnim/XAnimInfo.h"
#include "XSAnim/paperclip/XPaperClipInstance.h"

namespace
{
using PaperTest::ClipOf;
using PaperTest::Fill;
using PaperTest::NodeOf;

struct Damage
{
    // Becomes part of the test's name through the generator at the end of the case list, so it
    // must be unique and hold only characters that googletest accepts there.
    const char* name;
    // Changes a freshly made library in place, before Build sees it.
    std::function<void(XPaperClipLibrary*)> apply;
};

// Needs a suite name of its own, because googletest does not let TEST and TEST_P share a suite.
class XPaperClipLibraryDamage : public ::testing::TestWithParam<Damage>
{
};

TEST(XPaperClipLibrary, TheSmallLibraryIsPlayable)
{
    HuxPtr<XPaperClipLibrary> library = PaperTest::MakeLibrary();
    EXPECT_EQ(library->CheckPlayable(), S_OK);
    // Nodes without vertices name texture frames that are never looked up.
    HuxPtr<XPaperNode> empty = AnimTest::Make<XPaperNode>();
    // The new node gets index 2, so each clip below needs a third element word, a third offset and
    // a third base record. The drawing orders keep their two entries and do not name it.
    XContainer::AppendToArrayField(library, XFieldOffsetOf(&XPaperClipLibrary::m_paperNodes),
                                   static_cast<IXSerializable*>(empty.Get()));
    for (uint32_t c = 0; c < 2; ++c)
    {
        XPaperClip* clip = ClipOf(library, c);
        // The old first word is copied into the list before Fill resizes the array, so reading it
        // here is sound. Both clips end up with {0x7, 0, 0}.
        Fill<uint16_t>(clip->m_activeNodeElements,
                       {clip->m_activeNodeElements.GetElementsAs<uint16_t>()[0], 0, 0});
        Fill<uint16_t>(clip->m_nodeOffsets, {0, 0, 0});
    }
    XPaperClip* wave = ClipOf(library, 0);
    // The base block grows from 16 to 24 values, with the empty node's record last. Its texture
    // frame, 99 at index 23, lies far beyond the two entries of m_frameUVs. The three frame blocks
    // of 8 follow unchanged, 48 values in all.
    Fill<int16_t>(wave->m_frameData,
                  {128, 0, 0, 128, 0,    0, 0,  0,  128, 0,    0,   128, 64,  0,   0,   1,
                   0,   0, 0, 0,   0,    0, 0,  99, 0,   -128, 128, 0,   128, 256, -64, 1,
                   256, 0, 0, 64,  -128, 0, 32, 0,  128, 128,  0,   128, 0,   0,   0,   1});
    // The same for a negative texture frame: -5 ends the base record of the empty node.
    Fill<int16_t>(ClipOf(library, 1)->m_frameData,
                  {128, 0, 0, 128, 0, 128, 0, 0, 128, 0, 0, 128, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -5});
    EXPECT_EQ(library->CheckPlayable(), S_OK);
}

// Build has to refuse before it changes anything: the parent gets no child, the player has no
// coordinate set, and Play answers as it does for a player that was never built. Only the general
// refusal text is compared, not the reason, so a new case should break a single rule to prove that
// rule's check.
TEST_P(XPaperClipLibraryDamage, IsRefusedAndNothingIsBuilt)
{
    // Made before Build so that the refusal is logged while the capture exists.
    AnimTest::LogCapture log;
    HuxPtr<XPaperClipLibrary> library = PaperTest::MakeLibrary();
    GetParam().apply(library);
    HuxPtr<XGroup> parent = AnimTest::Make<XGroup>("Parent");
    HuxPtr<IXPaperClipInstance> player;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XPaperClipInstance, &IID_IXPaperClipInstance,
                                           player.ReceiveVoid());
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Build(library, parent), E_FAIL);
    EXPECT_EQ(parent->GetChildCount(), 0u);
    EXPECT_EQ(player->GetCoordSet(), nullptr);
    EXPECT_EQ(player->Play(0, 1), E_INVALIDARG);
    EXPECT_NE(log.Errors().find("paper-clip library 'Paper' refused"), std::string::npos) << log.Errors();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XPaperClipLibraryDamage,
    ::testing::Values(
        Damage{"FewerTextureCoordinatesThanPositions",
               [](XPaperClipLibrary* l) {
                   // Two texture coordinates remain for Arm's three positions.
                   Fill<XCoord2f>(NodeOf(l, 0)->m_uvs, {{0, 0}, {1, 0}});
               }},
        Damage{"VerticesThatAreNoTriangles",
               [](XPaperClipLibrary* l)
               {
                   // Both arrays shrink to two entries, so their lengths still agree and only the
                   // rule of three vertices per triangle is broken.
                   Fill<XVector3f>(NodeOf(l, 1)->m_positions, {{0, 0, 0}, {1, 0, 0}});
                   Fill<XCoord2f>(NodeOf(l, 1)->m_uvs, {{0, 0}, {1, 0}});
               }},
        Damage{"NodesWithoutAClip",
               [](XPaperClipLibrary* l) {
                   // Both clips go and the two nodes stay, which leaves no base record to pose
                   // them.
                   XContainer::RemoveArrayFieldItems(l, XFieldOffsetOf(&XPaperClipLibrary::m_paperClips), 0,
                                                     2);
               }},
        Damage{"ANodeOfAnotherClass",
               [](XPaperClipLibrary* l)
               {
                   // Takes the place of Body, so the array keeps its length and only the element's
                   // class is wrong.
                   HuxPtr<XAnimInfo> stranger = AnimTest::Make<XAnimInfo>();
                   XContainer::SetArrayFieldItem(l, XFieldOffsetOf(&XPaperClipLibrary::m_paperNodes),
                                                 static_cast<IXSerializable*>(stranger.Get()), 1);
               }},
        Damage{"NoFrameTime", [](XPaperClipLibrary* l) { l->m_frameTimeLength = 0.0f; }},
        Damage{"ANegativeFrameTime", [](XPaperClipLibrary* l) { l->m_frameTimeLength = -0.1f; }},
        Damage{"ElementWordsForOneNodeOfTwo",
               [](XPaperClipLibrary* l) { Fill<uint16_t>(ClipOf(l, 0)->m_activeNodeElements, {0x7}); }},
        Damage{"OffsetsForOneNodeOfTwo",
               [](XPaperClipLibrary* l) { Fill<uint16_t>(ClipOf(l, 1)->m_nodeOffsets, {0}); }},
        Damage{"ADrawingOrderNamingNodeTwo",
               [](XPaperClipLibrary* l) {
                   // With two nodes the valid indices are 0 and 1.
                   Fill<uint8_t>(ClipOf(l, 0)->m_nodeOrder, {1, 2});
               }},
        Damage{"ADrawingOrderNamingANodeTwice",
               [](XPaperClipLibrary* l) {
                   // The order still has two entries, both in range, but Arm would be written
                   // twice and Body not at all.
                   Fill<uint8_t>(ClipOf(l, 0)->m_nodeOrder, {0, 0});
               }},
        Damage{"FrameDataOneValueShort", [](XPaperClipLibrary* l)
               { HuxArray::Resize(ClipOf(l, 0)->m_frameData.GetField(), 39, sizeof(int16_t), 0); }},
        Damage{"NoBaseBlock", [](XPaperClipLibrary* l)
               { HuxArray::Resize(ClipOf(l, 1)->m_frameData.GetField(), 15, sizeof(int16_t), 0); }},
        Damage{"NodeDataPastItsFrameBlock",
               [](XPaperClipLibrary* l) {
                   // Arm's 8 values starting at offset 1 would end at 9, past the 8 values of a
                   // frame block. Body reads no elements, so its offset does not matter here.
                   Fill<uint16_t>(ClipOf(l, 0)->m_nodeOffsets, {1, 0});
               }},
        Damage{"ABaseTextureFrameBeyondFrameUVs", [](XPaperClipLibrary* l)
               { ClipOf(l, 1)->m_frameData.Get()->GetElementsAs<int16_t>()[15] = 2; }},
        Damage{"AFrameTextureFrameBeyondFrameUVs", [](XPaperClipLibrary* l)
               { ClipOf(l, 0)->m_frameData.Get()->GetElementsAs<int16_t>()[39] = 7; }},
        Damage{"ANegativeTextureFrame", [](XPaperClipLibrary* l)
               { ClipOf(l, 0)->m_frameData.Get()->GetElementsAs<int16_t>()[23] = -1; }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// Plays the original and the archived copy through the same steps and compares the vertex
// positions bit for bit.
TEST(XPaperClipLibrary, ALibraryThroughABinaryArchivePlaysTheSameFrames)
{
    HuxPtr<XPaperClipLibrary> library = PaperTest::MakeLibrary();
    std::vector<uint8_t> bytes;
    ASSERT_EQ(AnimTest::WriteArchive(static_cast<IXSerializable*>(library.Get()), bytes), S_OK);
    HuxPtr<IXSerializable> root;
    ASSERT_EQ(AnimTest::ReadArchive(bytes, root), S_OK);
    // The class is checked first because the static_cast below would accept any object. The
    // pointer it gives is a plain one, and root keeps the library alive.
    ASSERT_EQ(root->GetClass(), XPaperClipLibrary::GetStaticClass());
    auto* read = static_cast<XPaperClipLibrary*>(XContainer::FromSerializable(root));
    EXPECT_STREQ(read->m_libraryName, "Paper");
    EXPECT_EQ(read->m_status, uint32_t(kPaperLib_Complete));
    EXPECT_EQ(read->m_frameTimeLength, PaperTest::kFrameTime);

    std::vector<std::vector<uint32_t>> frames[2];
    XPaperClipLibrary* libraries[2] = {library, read};
    for (int which = 0; which < 2; ++which)
    {
        // Each library gets its own parent and player, so no time or frame carries over from the
        // first run to the second.
        HuxPtr<XGroup> parent = AnimTest::Make<XGroup>("Parent");
        HuxPtr<IXPaperClipInstance> player;
        Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XPaperClipInstance, &IID_IXPaperClipInstance,
                                               player.ReceiveVoid());
        ASSERT_EQ(player->Build(libraries[which], parent), S_OK);
        ASSERT_EQ(player->Play(0, 1), S_OK);
        for (int step = 0; step < 5; ++step)
        {
            // Update takes an absolute time and picks the frame before it advances the clip, so
            // the update at 0.2 shows the clip time reached at 0.1.
            player->Update(0.1f * float(step));
            auto* coords = static_cast<XCoord3fSet*>(XContainer::FromSerializable(player->GetCoordSet()));
            // The positions are copied out at each step, since the next update may write over the
            // same array. The 6 is two nodes of three vertices.
            frames[which].push_back(PaperTest::Bits(coords->m_coord.GetElementsAs<XCoord3f>(), 6));
        }
    }
    EXPECT_EQ(frames[0], frames[1]);
}
} // namespace
