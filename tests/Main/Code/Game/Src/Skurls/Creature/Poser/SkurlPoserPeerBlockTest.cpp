// The poser's block as another machine sends it: a snapshot from a peer or a replay may carry
// any bits, and loading one must neither hang the logic update nor let the choice of an entry
// depend on how the processor converts an out-of-range float.
#include "PoserFixture.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

namespace PoserTest
{
namespace
{
using PoserPeerBlock = Poser;

void PutFloat(std::vector<uint8_t>& bytes, size_t offset, float value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof(value));
}

TEST_F(PoserPeerBlock, AWalkingBlockWithAHugeOrEndlessClockStillFinishesItsFrame)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Row
    {
        size_t offset;
        float value;
    };
    for (const Row& row : {Row{offsetof(SkurlPoser::Block, bodyTime), 1.0e20f},
                           Row{offsetof(SkurlPoser::Block, bodyTime), inf},
                           Row{offsetof(SkurlPoser::Block, walkSoundClock), 1.0e20f},
                           Row{offsetof(SkurlPoser::Block, walkSoundClock), inf}})
    {
        HuxPtr<SkurlPoser> sender = Make(2);
        sender->SetWalkSpeedFactor(1.0f);
        sender->SetAnimState(1);
        Step(sender.Get());
        std::vector<uint8_t> bytes = Saved(sender.Get());
        PutFloat(bytes, row.offset, row.value);

        HuxPtr<SkurlPoser> receiver = Make(2);
        ASSERT_EQ(receiver->LoadSnapshot(bytes.data()), bytes.size());
        receiver->PostSnapshotLoad();
        Step(receiver.Get(), 2);
        const SkurlPoser::Block& b = receiver->GetBlock();
        EXPECT_EQ(b.bodyState, 1);
        EXPECT_TRUE(b.bodyTime >= 0.0f && b.bodyTime < receiver->GetNamedLength(SkurlPoser::kWalk))
            << row.offset << " " << row.value << ": the walk time is back inside the clip";
        EXPECT_TRUE(b.walkSoundClock >= 0.0f && b.walkSoundClock < 0.5833f) << row.offset << " " << row.value;
    }
}

TEST_F(PoserPeerBlock, ADrawOutsideZeroToOneChoosesTheSameEntryOnEveryMachine)
{
    // A pool value from a peer outside [0, 1] is held to its end: below (or not a number) is
    // the first entry, above is the last, whatever the processor's float-to-int conversion.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row
    {
        uint32_t n;
        float r;
        int32_t entry;
    };
    for (const Row& row : {Row{3, nan, 0}, Row{3, -0.5f, 0}, Row{3, -1.0e30f, 0}, Row{3, 1.5f, 2},
                           Row{3, 1.0e30f, 2}, Row{3, std::numeric_limits<float>::infinity(), 2}, Row{2, nan, 0}})
        EXPECT_EQ(SkurlPoser::ChooseEntryIndex(row.n, row.r), row.entry) << row.n << " " << row.r;
}
} // namespace
} // namespace PoserTest
