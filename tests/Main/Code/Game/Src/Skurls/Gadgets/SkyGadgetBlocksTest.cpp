// The laser strike's, girder's and meteor rain's blocks: their sizes before the gadget's 576
// bytes, a round trip into gadgets never set up, every byte named by the class, the description
// led by the block's checksum, and the input handler id drawn on this machine kept by a load and
// passed over by the checksum.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "GadgetFixture.h"
#include "Skurls/Gadgets/GirderGadget.h"
#include "Skurls/Gadgets/Strikes/LaserStrikeGadget.h"
#include "Skurls/Gadgets/Strikes/RandomStrikeGadget.h"
#include "Skurls/Snapshot/Snapshot.h"

using namespace GadgetTesting;

namespace
{
// Puts three gadget classes through one cycle: save one gadget, load its bytes into a second, save
// that again and compare. A class's own bytes lead the snapshot and the base gadget's follow, so a
// handler offset within the Block also serves as an offset into the whole buffer, and comparisons
// stop at the row's own size. All gadgets of a row live in one round, and each row starts a new
// round.
struct Row
{
    const char* name;
    const CLSID* id;
    uint32_t own;
    int32_t handlerOffset; // -1: none
};

// A failed attach comes back null, which the caller must check before use.
HuxPtr<BaseGadget> Make(GadgetRound& round, const CLSID& id)
{
    HuxPtr<BaseGadget> gadget = round.harness.Attach<BaseGadget>(id);
    if (gadget)
        gadget->Pause();
    return gadget;
}
} // namespace

TEST(SkyGadgetBlocksTest, EachBlockRoundTripsIsNamedByItsClassAndIsDescribedByItsChecksum)
{
    const Row rows[] = {
        {"LaserStrikeGadget", &CLSID_LaserStrikeGadget, 2412u, -1},
        {"GirderGadget", &CLSID_GirderGadget, 160u, int32_t(offsetof(GirderGadget::Block, handlerId))},
        {"RandomStrikeGadget", &CLSID_RandomStrikeGadget, 5756u, int32_t(offsetof(RandomStrikeGadget::Block, handlerId))},
    };
    const uint32_t sizes[] = {2988u, 736u, 6332u};
    for (uint32_t r = 0; r < 3; ++r)
    {
        const Row& row = rows[r];
        SCOPED_TRACE(row.name);
        // Checks the two tables against each other, as in 160 + 576 = 736; the gadget's real size
        // is measured below against a plain base gadget.
        EXPECT_EQ(row.own + 576u, sizes[r]);
        GadgetRound round;
        HuxPtr<BaseGadget> saved = Make(round, *row.id);
        HuxPtr<BaseGadget> loaded = Make(round, *row.id);
        HuxPtr<BaseGadget> plain = Make(round, CLSID_BaseGadget);
        ASSERT_TRUE(saved && loaded && plain);
        const uint32_t size = saved->GetSnapshotSize(0);
        EXPECT_EQ(size, plain->GetSnapshotSize(0) + row.own);
        std::vector<uint8_t> bytes(size);
        ASSERT_EQ(saved->SaveSnapshot(bytes.data()), size);
        EXPECT_STREQ(saved->GetSnapshotFieldName(0), row.name);
        // The last byte of the class's own block, 159 for the girder, must still carry its name.
        EXPECT_STREQ(saved->GetSnapshotFieldName(row.own - 1), row.name);

        int32_t liveHandler = 0;
        if (row.handlerOffset >= 0)
        {
            // The live id has to be read before the load. If it equalled the saved one, a kept id
            // could not be told from an overwritten one.
            std::vector<uint8_t> mine(size);
            loaded->SaveSnapshot(mine.data());
            std::memcpy(&liveHandler, mine.data() + row.handlerOffset, 4);
            int32_t savedHandler = 0;
            std::memcpy(&savedHandler, bytes.data() + row.handlerOffset, 4);
            ASSERT_NE(liveHandler, savedHandler) << "each gadget draws its own handler id";
        }
        ASSERT_EQ(loaded->LoadSnapshot(bytes.data()), size);
        loaded->PostSnapshotLoad();
        std::vector<uint8_t> again(size);
        loaded->SaveSnapshot(again.data());
        if (row.handlerOffset >= 0)
        {
            int32_t kept = 0;
            std::memcpy(&kept, again.data() + row.handlerOffset, 4);
            EXPECT_EQ(kept, liveHandler) << "the load keeps the live handler id";
            // Once the kept id is checked, the saved one is put in its place so that the
            // comparison below can cover the whole block.
            std::memcpy(again.data() + row.handlerOffset, bytes.data() + row.handlerOffset, 4);
            EXPECT_EQ(loaded->GetSnapshotChecksum(), saved->GetSnapshotChecksum());
        }
        EXPECT_EQ(std::memcmp(again.data(), bytes.data(), row.own), 0);

        // Without a handler id the length is 0, so the checksum passes over nothing.
        const uint32_t keptOffset = row.handlerOffset >= 0 ? uint32_t(row.handlerOffset) : 0u;
        const uint32_t keptLength = row.handlerOffset >= 0 ? 4u : 0u;
        char expected[16];
        std::snprintf(expected, sizeof(expected), " %08x ",
                      Snapshot::ChecksumKeeping(bytes.data(), row.own, keptOffset, keptLength));
        const std::string text = static_cast<const char*>(saved->DescribeSnapshot());
        // A space, eight hex digits and a space make the ten characters compared.
        EXPECT_EQ(text.substr(0, 10), expected);
    }
}
