// The id allocator: lowest-free allocation, return and reuse, the highest id, locking, the two
// modes and the refusals of ids outside 1 to the capacity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XBase/XUID.h"

namespace
{
// The diagnostic handler is a plain function pointer with no room for a context argument, so what
// it receives goes into this one list shared by the tests.
std::vector<std::string>& Diagnostics()
{
    static std::vector<std::string> texts;
    return texts;
}

// Each text is copied into a std::string, so the list does not depend on how long the caller's
// buffer lives.
void Capture(const char* text)
{
    Diagnostics().push_back(text);
}

class XUIDTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Diagnostics().clear();
        // The handler is set on the class, not on one allocator, so TearDown has to take it away
        // again or it would stay in place for whatever test runs next.
        XUID::SetDiagnosticHandler(&Capture);
    }
    void TearDown() override { XUID::SetDiagnosticHandler(nullptr); }
};
} // namespace

TEST_F(XUIDTest, AllocatesFromOneAndReusesTheLowestFreedId)
{
    XUID ids;
    EXPECT_FALSE(ids.IsInitialised());
    EXPECT_EQ(ids.GetOptimizedLoopMax(), 0u);
    // A request below 32 is raised to 32, so 10 gives room for 32 ids. It is a minimum and not a
    // rounding: the next test asks for 70 and gets exactly 70.
    ASSERT_EQ(ids.Initialise(10, false), 1);
    EXPECT_EQ(ids.GetCapacity(), 32u);
    EXPECT_TRUE(ids.IsIDUsed(0));
    EXPECT_EQ(ids.GetUsedCount(), 0u); // id 0 is not counted

    EXPECT_EQ(ids.AllocateID(), 1u);
    EXPECT_EQ(ids.AllocateID(), 2u);
    EXPECT_EQ(ids.AllocateID(), 3u);
    ids.FreeID(2);
    EXPECT_FALSE(ids.IsIDUsed(2));
    // Id 2 is lower than the never used 4, so it is handed out first, and the highest id stays 3.
    EXPECT_EQ(ids.AllocateID(), 2u);
    EXPECT_EQ(ids.GetUsedCount(), 3u);
    EXPECT_EQ(ids.GetHighestID(), 3u);
    EXPECT_EQ(ids.CountUsed(), 3u);
}

TEST_F(XUIDTest, AFullSetAnswersZeroAcrossWordBoundaries)
{
    XUID ids;
    ids.Initialise(70, false); // three words: the last id sits in the third
    for (uint32_t expected = 1; expected <= 70; ++expected)
        ASSERT_EQ(ids.AllocateID(), expected);
    // Zero is the answer of a full set, which works because id 0 is taken from the start and never
    // handed out.
    EXPECT_EQ(ids.AllocateID(), 0u);
    EXPECT_EQ(ids.GetUsedCount(), 70u);
    EXPECT_FALSE(ids.IsIDUsed(71));
    // With one gap in a full set, the search has to pass the filled first word to find 40 in the
    // second.
    ids.FreeID(40);
    EXPECT_EQ(ids.AllocateID(), 40u);
}

TEST_F(XUIDTest, FreeingTheHighestFindsTheNextUsedBelowIt)
{
    XUID ids;
    ids.Initialise(100, false);
    ids.ReserveID(3);
    ids.ReserveID(7);
    ids.ReserveID(64);
    EXPECT_EQ(ids.GetHighestID(), 64u);
    // Nothing is reserved between 7 and 64, so the downward search crosses the empty ids 8 to 63
    // before it stops at 7.
    ids.FreeID(64);
    EXPECT_EQ(ids.GetHighestID(), 7u);
    ids.FreeID(7);
    EXPECT_EQ(ids.GetHighestID(), 3u);
    // The loop limit is the highest id plus one, 3 + 1 = 4, so a loop running while id < limit
    // still visits id 3. It is 0 before Initialise and 1 for an empty set.
    EXPECT_EQ(ids.GetOptimizedLoopMax(), 4u);
    ids.FreeID(3);
    EXPECT_EQ(ids.GetHighestID(), 0u);
    EXPECT_EQ(ids.GetUsedCount(), 0u);
}

TEST_F(XUIDTest, ReservationsOutsideTheRangeAreRefusedWithTheirTexts)
{
    struct Case
    {
        bool bitsOnly;
        uint32_t id;
        const char* text;
    };
    // The capacity is 32 and ids count from 1, so 32 is the last valid id and 33 the first one
    // refused. Both modes must give the same texts.
    const Case cases[] = {
        {false, 33, "ID is too high for the UID System [33]"},
        {false, 0, "ID is ZERO bad Index for UID system"},
        {true, 33, "ID is too high for the UID System [33]"},
        {true, 0, "ID is ZERO bad Index for UID system"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.bitsOnly ? "bits only " : "bookkeeping ") + std::to_string(c.id));
        Diagnostics().clear();
        XUID ids;
        ids.Initialise(32, c.bitsOnly);
        ids.ReserveID(c.id);
        ASSERT_EQ(Diagnostics().size(), 1u);
        EXPECT_EQ(Diagnostics()[0], c.text);
        EXPECT_EQ(ids.GetUsedCount(), 0u);
        EXPECT_EQ(ids.GetHighestID(), 0u);
        EXPECT_FALSE(ids.IsIDUsed(33));
        // The first allocation still answers 1, so the refused reservation left no bit behind at
        // the low end either.
        EXPECT_EQ(ids.AllocateID(), 1u);
    }
}

TEST_F(XUIDTest, BitsOnlyModeKeepsItsBitsInsideTheSet)
{
    XUID ids;
    ids.Initialise(32, true);
    // Far outside the bit block: must neither write there nor count anything.
    ids.FreeID(0xFFFFFFFFu);
    ids.FreeID(33);
    ids.FreeID(1u << 20);
    // Id 0 stays taken, so it is never handed out.
    ids.FreeID(0);
    EXPECT_TRUE(ids.IsIDUsed(0));
    EXPECT_EQ(ids.AllocateID(), 1u);

    ids.ReserveID(5);
    EXPECT_TRUE(ids.IsIDUsed(5));
    ids.FreeID(5);
    EXPECT_FALSE(ids.IsIDUsed(5));
    // Id 1 is still allocated here, so a count of 0 in this mode does not mean that no id is in
    // use.
    EXPECT_EQ(ids.CountUsed(), 0u);     // no counting in this mode
    EXPECT_TRUE(Diagnostics().empty()); // frees are refused silently
}

TEST_F(XUIDTest, PeekNextIdLeavesABookkeepingAllocatorAsItWas)
{
    XUID ids;
    ids.Initialise(32, false);
    ids.AllocateID();
    ids.AllocateID();
    // Peeking twice gives the same id, which shows that the first call did not keep it.
    EXPECT_EQ(ids.PeekNextID(), 3u);
    EXPECT_EQ(ids.PeekNextID(), 3u);
    EXPECT_EQ(ids.GetUsedCount(), 2u);
    EXPECT_EQ(ids.GetHighestID(), 2u);
    EXPECT_FALSE(ids.IsIDUsed(3));

    XUID bits;
    bits.Initialise(32, true);
    EXPECT_EQ(bits.PeekNextID(), 1u);
    EXPECT_FALSE(bits.IsIDUsed(1));
    // The bit of id 1 is clear again but the highest id still says 1, so in this mode the highest
    // id need not be one in use.
    EXPECT_EQ(bits.GetHighestID(), 1u); // the allocation's bookkeeping stays in this mode
}

TEST_F(XUIDTest, ALockedAllocatorHandsOutNothingAndIgnoresChanges)
{
    XUID ids;
    ids.Initialise(32, false);
    EXPECT_EQ(ids.AllocateID(), 1u);
    ids.SetLocked(true);
    // A caller has to compare the result with kLockedID before using it as an id; a locked
    // allocator does not answer as a full one does.
    EXPECT_EQ(ids.AllocateID(), XUID::kLockedID);
    EXPECT_EQ(ids.PeekNextID(), XUID::kLockedID);
    ids.FreeID(1);
    ids.ReserveID(9);
    ids.ReserveID(0); // no diagnostic either while locked
    EXPECT_TRUE(ids.IsIDUsed(1));
    EXPECT_FALSE(ids.IsIDUsed(9));
    EXPECT_TRUE(Diagnostics().empty());
    ids.SetLocked(false);
    // The free of id 1 was dropped while locked and is not caught up on after unlocking, so the
    // next free id is 2.
    EXPECT_EQ(ids.AllocateID(), 2u);
}

TEST_F(XUIDTest, ResetAndShutdown)
{
    XUID ids;
    ids.Initialise(64, false);
    for (int i = 0; i < 10; ++i)
        ids.AllocateID();
    // The table is indexed by id and GetIDAt reads it back, but only from 1 to the highest id: ten
    // allocations make 10 the highest, so 11 answers 0.
    ids.GetRemapTable()[4] = 1234;
    EXPECT_EQ(ids.GetIDAt(4), 1234u);
    EXPECT_EQ(ids.GetIDAt(11), 0u); // above the highest
    EXPECT_EQ(ids.GetIDAt(0), 0u);

    ids.SetLocked(true);
    // Reset works on a locked allocator, unlike FreeID and ReserveID. It leaves the lock as it
    // was, hence the unlocking before the next allocation.
    ids.Reset();
    EXPECT_TRUE(ids.IsIDUsed(0));
    EXPECT_FALSE(ids.IsIDUsed(4));
    EXPECT_EQ(ids.GetUsedCount(), 0u);
    EXPECT_EQ(ids.GetOptimizedLoopMax(), 1u);
    ids.SetLocked(false);
    EXPECT_EQ(ids.AllocateID(), 1u);

    ids.Shutdown();
    EXPECT_FALSE(ids.IsInitialised());
    EXPECT_EQ(ids.AllocateID(), 0u);
    // After Shutdown not even id 0 counts as used, since there are no bits left to hold it.
    EXPECT_FALSE(ids.IsIDUsed(0));
    EXPECT_EQ(ids.GetRemapTable(), nullptr);
    // The same object can be started again after Shutdown, and a request for 0 ids gets the
    // minimum of 32.
    EXPECT_EQ(ids.Initialise(0, false), 1);
    EXPECT_EQ(ids.GetCapacity(), 32u);
    EXPECT_EQ(ids.AllocateID(), 1u);
}
