// The counted copy-on-write array: copies share one block until a holder writes, a write never
// shows in another holder's copy, and every element is destroyed exactly once, also when holders
// on several threads copy and drop the block at once.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "XBase/XtsVector.h"

namespace
{
// Counts the live elements, so that a leak or a second destruction shows.
struct Tracked
{
    // Atomic: holders on several threads make and drop elements.
    static std::atomic<int>& Live()
    {
        static std::atomic<int> live{0};
        return live;
    }
    Tracked() : value("new") { ++Live(); }
    explicit Tracked(std::string text) : value(std::move(text)) { ++Live(); }
    Tracked(const Tracked& other) : value(other.value) { ++Live(); }
    // A move counts as a new element as well, because the object moved from still exists and will
    // run its own destructor.
    Tracked(Tracked&& other) noexcept : value(std::move(other.value)) { ++Live(); }
    // Assignment makes and drops no element, so it leaves the count alone.
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --Live(); }
    std::string value;
};

std::string Values(const XtsVector<Tracked>& vector)
{
    std::string text;
    for (const Tracked& element : vector)
        text += (text.empty() ? "" : ",") + element.value;
    return text;
}

class XtsVectorTest : public ::testing::Test
{
protected:
    void SetUp() override { Tracked::Live() = 0; }
    // The vectors of the test are gone by now. A count above 0 means an element was never
    // destroyed, one below 0 that some element was destroyed twice.
    void TearDown() override { EXPECT_EQ(Tracked::Live().load(), 0) << "every element destroyed once"; }
};

TEST_F(XtsVectorTest, AnEmptyVectorHoldsNoBlockAndGrowsOnAppend)
{
    XtsVector<Tracked> vector;
    EXPECT_EQ(vector.Size(), 0u);
    EXPECT_EQ(vector.Data(), nullptr);
    EXPECT_FALSE(vector.IsShared());
    // With nothing to hold, Resize makes no block and answers null, so null here is not a failure.
    EXPECT_EQ(vector.Resize(0, 0), nullptr);
    // The temporary is destroyed at the end of each append, which is why five elements are alive
    // afterwards and not ten.
    for (const char* text : {"a", "b", "c", "d", "e"})
        ASSERT_NE(vector.PushBack(Tracked(text)), nullptr);
    EXPECT_EQ(Values(vector), "a,b,c,d,e");
    EXPECT_GE(vector.Capacity(), 5u);
    EXPECT_EQ(Tracked::Live().load(), 5);
    // Release gives the block up before the vector itself goes, and the vector is then empty with
    // null data again.
    vector.Release();
    EXPECT_EQ(vector.Data(), nullptr);
}

TEST_F(XtsVectorTest, ACopySharesTheBlockUntilAHolderWrites)
{
    XtsVector<Tracked> first;
    first.PushBack(Tracked("a"));
    first.PushBack(Tracked("b"));
    XtsVector<Tracked> second = first;
    EXPECT_EQ(second.Data(), first.Data());
    EXPECT_TRUE(first.IsShared());
    EXPECT_EQ(Tracked::Live().load(), 2) << "one block for both";

    // The block has two holders, so this copies both elements into a new block for second. A write
    // has to go through the pointer returned here and not through one taken before.
    Tracked* writable = second.MakeExclusive();
    ASSERT_NE(writable, nullptr);
    EXPECT_NE(second.Data(), first.Data());
    writable[0].value = "changed";
    EXPECT_EQ(Values(first), "a,b") << "the write is not seen through the other holder";
    EXPECT_EQ(Values(second), "changed,b");
    // When second left for its own block it gave up its hold on the old one, so first is the only
    // holder again without having done anything.
    EXPECT_FALSE(first.IsShared());
    EXPECT_FALSE(second.IsShared());

    // An unshared holder writes in place.
    const Tracked* before = first.Data();
    // The same address comes back, so a sole holder pays for no copy.
    EXPECT_EQ(first.MakeExclusive(), before);
}

TEST_F(XtsVectorTest, ResizeKeepsTheFirstElementsAndMakesOrDropsTheRest)
{
    struct Case
    {
        const char* what;
        bool shared;
        uint32_t count, capacity;
        const char* values;
    };
    // The starting block has room for three, so a capacity of 3 can stay in place and 8 cannot.
    // The shared cases must copy although 1 and 3 would fit. "new" is the value of a default-made
    // element.
    const Case cases[] = {
        {"shrunk in place", false, 1, 3, "a"},
        {"grown in place", false, 3, 3, "a,b,new"},
        {"moved to a larger block", false, 4, 8, "a,b,new,new"},
        {"shared, copied shorter", true, 1, 1, "a"},
        {"shared, copied longer", true, 3, 3, "a,b,new"},
    };
    for (const Case& c : cases)
    {
        XtsVector<Tracked> vector;
        // Reserves room for three with no elements in it, so the two appends that follow do not
        // decide the capacity.
        ASSERT_NE(vector.Resize(0, 3), nullptr) << c.what;
        vector.PushBack(Tracked("a"));
        vector.PushBack(Tracked("b"));
        XtsVector<Tracked> other;
        // Assigning adds a second holder of the block, which rules out changing it in place.
        if (c.shared)
            other = vector;
        ASSERT_NE(vector.Resize(c.count, c.capacity), nullptr) << c.what;
        EXPECT_EQ(Values(vector), c.values) << c.what;
        EXPECT_GE(vector.Capacity(), c.capacity) << c.what;
        if (c.shared)
        {
            EXPECT_EQ(Values(other), "a,b") << c.what << ": the other holder keeps the old block";
        }
        // The vector's own elements plus the two that other still holds: the case that is copied
        // longer expects 3 + 2 = 5.
        EXPECT_EQ(Tracked::Live().load(), static_cast<int>(c.count + (c.shared ? 2 : 0))) << c.what;
    }
}

TEST_F(XtsVectorTest, HoldersOnSeveralThreadsCopyAndDropTheBlockSafely)
{
    XtsVector<Tracked> shared;
    shared.PushBack(Tracked("a"));
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&shared, &mismatches] {
            for (int i = 0; i < 2000; ++i)
            {
                // The threads only copy shared and never write to it, so the holder count of the
                // block is what they compete for.
                XtsVector<Tracked> copy = shared;
                if (i % 3 == 0)
                {
                    // One turn in three copies the block and writes to the copy; the other turns
                    // read through the shared block and would see "mine" if such a write got into
                    // it.
                    Tracked* own = copy.MakeExclusive();
                    own[0].value = "mine";
                }
                else if (copy[0].value != "a")
                {
                    ++mismatches;
                }
            }
        });
    // Joining first means each thread's last copy is gone, so shared must be the only holder
    // again.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(Values(shared), "a");
    EXPECT_FALSE(shared.IsShared());
}
// An element appended to its own vector when the block must grow: the copy is made before the
// old block goes.
TEST_F(XtsVectorTest, AnElementAppendedToItsOwnFullVectorIsCopiedWhole)
{
    XtsVector<Tracked> vector;
    for (const char* text : {"a", "b", "c", "d"})
        vector.PushBack(Tracked(text));
    // The test depends on the block being full at four elements. If the growth steps change, it
    // stops here and does not pass without ever growing.
    ASSERT_EQ(vector.Size(), vector.Capacity());
    ASSERT_NE(vector.PushBack(vector[0]), nullptr);
    // Index 4 is the element just appended, itself a copy of "a", which is why the list ends in
    // "a,a".
    ASSERT_NE(vector.PushBack(vector[4]), nullptr);
    EXPECT_EQ(Values(vector), "a,b,c,d,a,a");
}
} // namespace
