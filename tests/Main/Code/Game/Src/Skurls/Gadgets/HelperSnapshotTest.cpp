// The aim and fuse helpers' snapshot blocks: their sizes and offsets, a round trip, the
// description, and the input handler id that stays this machine's across a load; and the
// input channel bytes both helpers (and the gadgets) keep.
#include <functional>

#include "HelperTestKit.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/FuseTimeHelper.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "XBase/TigerHasher.h"
#include "XMath/XFastMath.h"

using namespace HelperTestKit;

namespace
{
// Copies the value out with memcpy, so the offset needs no alignment for T. Nothing checks the
// range: offset + sizeof(T) must lie within the bytes, and T must be trivially copyable.
template <class T> T At(const std::vector<uint8_t>& bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// One row per helper class, so that both run through the same checks. The helper's own block comes
// first in the snapshot and BaseEntity's follows; own is the length of the first, and
// handlerOffset counts from its start.
struct HelperCase
{
    const char* name;
    const CLSID* id;
    uint32_t own;
    uint32_t handlerOffset;
    // Changes some state the block holds.
    std::function<void(BaseEntity*)> change;
};

// Two helpers of one class play the two machines: only one is changed, its bytes are loaded into
// the other, and the two are then compared by bytes, checksum and description.
TEST(HelperSnapshotTest, EachBlockRoundTripsAndKeepsTheLiveHandlerIdAcrossALoad)
{
    Round round;
    const HelperCase cases[] = {
        {"AimAngleHelper", &CLSID_AimAngleHelper, 408, 40,
         [](BaseEntity* entity)
         {
             // The cast is unchecked and relies on the class id in the same row.
             auto* aim = static_cast<AimAngleHelper*>(entity);
             HuxPtr<HuxScript::Datum> gadget = Gadget(
                 "AimAngleHelper = { Style = \"Press\"; Speed = 2; Wedges = { W = { Min = 0; Max = 180; "
                 "Anim = \"Aim\"; } } }");
             aim->Load(gadget.Get(), 1, 0.0f);
             aim->Activate(0.3f);
             aim->SetAngleOffset(4.0f);
         }},
        {"FuseTimeHelper", &CLSID_FuseTimeHelper, 68, 12,
         [](BaseEntity* entity)
         {
             auto* fuse = static_cast<FuseTimeHelper*>(entity);
             HuxPtr<HuxScript::Datum> gadget = Gadget("FuseTimeHelper = { a = 1; b = 2; c = 3; }");
             fuse->Load(gadget.Get(), 2);
             fuse->SetAllianceFilter(1);
         }},
    };
    for (const HelperCase& c : cases)
    {
        HuxPtr<BaseEntity> saved = round.harness.Attach<BaseEntity>(*c.id);
        HuxPtr<BaseEntity> loaded = round.harness.Attach<BaseEntity>(*c.id);
        ASSERT_TRUE(saved && loaded) << c.name;
        HuxPtr<BaseEntity> base = MatchHarness::Harness::Make<BaseEntity>(CLSID_BaseEntity);
        // Measured on a bare BaseEntity instead of written as a number, so a change to the base
        // block does not upset the helpers' own sizes.
        const uint32_t baseSize = base->GetSnapshotSize(0);
        EXPECT_EQ(saved->GetSnapshotSize(0), c.own + baseSize) << c.name;
        // The last own byte must still carry the helper's name and the next one the base's first
        // name, which pins the border between the two blocks.
        EXPECT_STREQ(saved->GetSnapshotFieldName(c.own - 1), c.name);
        EXPECT_STREQ(saved->GetSnapshotFieldName(c.own), base->GetSnapshotFieldName(0)) << c.name;

        c.change(saved.Get());
        const std::vector<uint8_t> bytes = Saved(saved.Get());
        const int32_t savedId = At<int32_t>(bytes, c.handlerOffset);
        const int32_t liveId = At<int32_t>(Saved(loaded.Get()), c.handlerOffset);
        // With equal ids the checks below could not tell a kept id from a loaded one.
        ASSERT_NE(savedId, liveId) << c.name << ": ids are drawn per helper";

        EXPECT_EQ(loaded->LoadSnapshot(bytes.data()), bytes.size()) << c.name;
        const std::vector<uint8_t> after = Saved(loaded.Get());
        EXPECT_EQ(At<int32_t>(after, c.handlerOffset), liveId) << c.name << ": the live id stays";
        std::vector<uint8_t> expected = bytes;
        std::memcpy(expected.data() + c.handlerOffset, &liveId, sizeof(liveId));
        EXPECT_EQ(after, expected) << c.name << ": every other byte loaded";

        // The two buffers do differ in the four id bytes here, so a count of zero shows that the
        // comparison passes over them.
        SnapshotCompare compare;
        loaded->CompareSnapshot(bytes.data(), after.data(), &compare, 0);
        EXPECT_EQ(compare.differing, 0u) << c.name << ": the ids are not compared";
        EXPECT_EQ(loaded->GetSnapshotChecksum(), saved->GetSnapshotChecksum()) << c.name;
        EXPECT_EQ(loaded->DescribeSnapshot(), saved->DescribeSnapshot()) << c.name;

        // The description opens with a hash of the own block alone, taken with the id as zero;
        // otherwise two helpers in the same state would describe themselves differently. The
        // base's bytes are left out of it.
        std::vector<uint8_t> zeroed(bytes.begin(), bytes.begin() + c.own);
        std::memset(zeroed.data() + c.handlerOffset, 0, 4);
        XString described;
        described.Format(" %08x ", TigerHasher::Hash32(zeroed.data(), c.own));
        EXPECT_EQ(XString(saved->DescribeSnapshot()).Left(described.GetLength()), described) << c.name;

        // One flipped bit in the byte right behind the four-byte id, at 44 for the aim helper and
        // 16 for the fuse helper, must count as one difference: the part passed over ends with the
        // id.
        std::vector<uint8_t> other = bytes;
        other[c.handlerOffset + 4] ^= 0x40;
        SnapshotCompare differs;
        loaded->CompareSnapshot(bytes.data(), other.data(), &differs, 0);
        EXPECT_EQ(differs.differing, 1u) << c.name << ": the byte after the id is compared";
    }
}

TEST(HelperSnapshotTest, TheAimBlockHoldsItsFieldsAtTheirOffsetsAndALoadPlacesTheReticle)
{
    Round round;
    HuxPtr<AimAngleHelper> aim = round.harness.Attach<AimAngleHelper>(CLSID_AimAngleHelper);
    HuxPtr<HuxScript::Datum> gadget =
        Gadget("AimAngleHelper = { Style = \"OnPress\"; LoopStyle = \"Loop\"; Speed = 2; ShowReticle = true; "
               "Wedges = { W = { Dir = \"MaxToMin\"; Min = 0; Max = 180; Anim = \"Aim\"; } } }");
    aim->Load(gadget.Get(), 1, 0.0f);
    aim->Activate(0.25f);
    aim->SetAngleOffset(4.0f);
    const std::vector<uint8_t> bytes = Saved(aim.Get());
    EXPECT_EQ(At<int32_t>(bytes, 44), AimAngleHelper::kStyle_OnPress);
    EXPECT_EQ(At<int32_t>(bytes, 48), AimAngleHelper::kLoop_Loop);
    EXPECT_EQ(At<float>(bytes, 52), 2.0f);
    EXPECT_EQ(bytes[65], 1) << "show reticle";
    EXPECT_EQ(At<float>(bytes, 96), 4.0f) << "angle offset";
    EXPECT_EQ(At<float>(bytes, 116), 0.25f) << "aim position";
    EXPECT_EQ(At<uint32_t>(bytes, 120), 1u) << "wedge count";
    EXPECT_EQ(At<float>(bytes, 136), -1.0f) << "wedge 0's direction";
    EXPECT_EQ(At<float>(bytes, 144), 180.0f) << "wedge 0's max";
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 148), "Aim");
    EXPECT_EQ(At<int32_t>(bytes, 392), 2) << "last facing";
    // The description's hash runs over the whole own block, these bytes included, so a stray value
    // here would make equal helpers describe themselves differently.
    for (size_t offset : {37u, 38u, 39u, 66u, 67u, 398u, 399u})
        EXPECT_EQ(bytes[offset], 0) << offset;

    // A load with the reticle on shows it, turned for the stored side's angle.
    std::vector<uint8_t> shown = bytes;
    // Replaces the stored facing of 2 and the position pair at 400, so the values checked below
    // can only come from the loaded bytes.
    const int32_t facing = 1;
    const float at[2] = {12.0f, -8.0f};
    std::memcpy(shown.data() + 392, &facing, 4);
    std::memcpy(shown.data() + 400, at, 8);
    SkurlHUDAimReticle* reticle = round.harness.hud->GetAimReticle();
    // Hidden first, so that only the load can make it visible.
    reticle->SetVisible(false);
    aim->LoadSnapshot(shown.data());
    aim->PostSnapshotLoad();
    EXPECT_TRUE(reticle->IsVisible());
    EXPECT_EQ(reticle->GetPosition().x, 12.0f);
    EXPECT_EQ(reticle->GetPosition().y, -8.0f);
    // The height is SkurlAimReticleZOffset from the kit's game variables; the block's pair gives
    // only x and y.
    EXPECT_EQ(reticle->GetPosition().z, 3.5f);
    // 90 - 94 is -4 degrees, about -0.07 radians.
    EXPECT_FLOAT_EQ(reticle->GetRotation().z, (90.0f - 94.0f) * XMath::kPi / 180.0f);

    // The reticle is still visible from the load before, so this one has to hide it actively.
    shown[65] = 0;
    aim->LoadSnapshot(shown.data());
    aim->PostSnapshotLoad();
    EXPECT_FALSE(reticle->IsVisible());
}

TEST(HelperSnapshotTest, TheFuseBlockHoldsItsFieldsAtTheirOffsets)
{
    Round round;
    HuxPtr<FuseTimeHelper> fuse = round.harness.Attach<FuseTimeHelper>(CLSID_FuseTimeHelper);
    // The smallest value stands in the middle, so its index 1 differs from the current index 2 and
    // the count 3, and fields swapped in the block would show.
    HuxPtr<HuxScript::Datum> gadget = Gadget("FuseTimeHelper = { a = 5; b = 1; c = 3; }");
    fuse->Load(gadget.Get(), 2);
    fuse->SetAllianceFilter(1);
    const std::vector<uint8_t> bytes = Saved(fuse.Get());
    EXPECT_EQ(bytes[9], 0xFF) << "channel mask";
    EXPECT_EQ(At<int32_t>(bytes, 20), 1) << "smallest index";
    EXPECT_EQ(At<uint32_t>(bytes, 24), 2u) << "current index";
    EXPECT_EQ(At<uint32_t>(bytes, 28), 3u) << "count";
    EXPECT_EQ(At<float>(bytes, 32), 5.0f);
    EXPECT_EQ(At<float>(bytes, 40), 3.0f);
    // The values lie four bytes apart from 32 on, so 44 is the slot of a fourth, which must read
    // zero when the definition gives three.
    EXPECT_EQ(At<float>(bytes, 44), 0.0f) << "no fourth value";
    EXPECT_EQ(At<int32_t>(bytes, 64), 1) << "alliance filter";
    for (size_t offset : {10u, 11u, 16u, 17u, 18u, 19u})
        EXPECT_EQ(bytes[offset], 0) << offset;
}

TEST(InputChannelBitsTest, EachEventKindLeavesTheChannelByteAsTheGadgetsRead)
{
    struct Row
    {
        uint8_t before;
        int32_t kind;
        uint8_t after;
    };
    // Starting from 0x00 shows the bits a kind sets, from 0xFF those it clears. Kinds 14, 15 and
    // 16 each leave just one of the low three bits set and add a high bit, keeping the other high
    // bits: 0x86 under 16 loses 0x06 and gains 0x21, giving 0xA1. Kinds 17 and 18 only add 0x10
    // and 0x08. Kinds 13 and 19, on either side of that range, change nothing.
    const Row rows[] = {
        {0x00, 14, 0x84}, {0xFF, 14, 0xFC}, {0x03, 14, 0x84}, {0x00, 15, 0x42}, {0xFF, 15, 0xFA},
        {0x00, 16, 0x21}, {0xFF, 16, 0xF9}, {0x86, 16, 0xA1}, {0x00, 17, 0x10}, {0x84, 17, 0x94},
        {0x00, 18, 0x08}, {0x21, 18, 0x29}, {0x5A, 13, 0x5A}, {0x5A, 19, 0x5A}, {0x5A, 0, 0x5A},
    };
    // The byte is widened to int for the message, since a uint8_t would print as a character.
    for (const Row& row : rows)
        EXPECT_EQ(InputChannelBits::Apply(row.before, row.kind), row.after)
            << int(row.before) << " kind " << row.kind;
}
} // namespace
