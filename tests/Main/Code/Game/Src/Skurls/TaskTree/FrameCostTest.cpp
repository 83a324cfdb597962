// The frame-cost counter the whole-match benchmark reads its shares from: a part's time is its
// own (an inner part is taken out of the outer one), the searches own everything they run, and
// only the frame's thread counts, only while counting is on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "Skurls/TaskTree/FrameCost.h"

namespace
{
constexpr auto kSpell = std::chrono::milliseconds(5);
constexpr uint64_t kSpellNs = 5'000'000;

uint64_t Ns(FrameCost::Part part)
{
    return FrameCost::GetNanoseconds(part);
}

uint64_t Since(std::chrono::steady_clock::time_point start)
{
    return uint64_t(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
}

class FrameCostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FrameCost::StartCounting();
        FrameCost::MarkFrameThread();
    }
    // Counting left on would time every later test's frames.
    void TearDown() override { FrameCost::StopCounting(); }
};

TEST_F(FrameCostTest, OffNothingCountsAndTheSumsAreKept)
{
    {
        const FrameCost::Scope world(FrameCost::kPart_World);
        std::this_thread::sleep_for(kSpell);
    }
    FrameCost::StopCounting();
    const uint64_t kept = Ns(FrameCost::kPart_World);
    EXPECT_GE(kept, kSpellNs);
    {
        const FrameCost::Scope world(FrameCost::kPart_World);
        std::this_thread::sleep_for(kSpell);
    }
    EXPECT_EQ(Ns(FrameCost::kPart_World), kept);
    EXPECT_FALSE(FrameCost::IsCounting());
    // Counting again starts from zero.
    FrameCost::StartCounting();
    EXPECT_EQ(Ns(FrameCost::kPart_World), 0u);
}

TEST_F(FrameCostTest, AnInnerPartIsTakenOutOfTheOuterOne)
{
    const auto start = std::chrono::steady_clock::now();
    {
        const FrameCost::Scope world(FrameCost::kPart_World);
        std::this_thread::sleep_for(kSpell);
        {
            const FrameCost::Scope physics(FrameCost::kPart_Physics);
            std::this_thread::sleep_for(kSpell);
        }
    }
    const uint64_t whole = Since(start);
    EXPECT_GE(Ns(FrameCost::kPart_Physics), kSpellNs);
    EXPECT_GE(Ns(FrameCost::kPart_World), kSpellNs);
    EXPECT_LE(Ns(FrameCost::kPart_World) + Ns(FrameCost::kPart_Physics), whole);
}

// The searches' simulation worlds step physics and walks of their own: that is search time, and
// a part after the searches counts as its own again.
TEST_F(FrameCostTest, TheSearchesOwnEverythingTheyRun)
{
    {
        const FrameCost::Scope searches(FrameCost::kPart_Searches);
        const FrameCost::Scope physics(FrameCost::kPart_Physics);
        const FrameCost::Scope world(FrameCost::kPart_World);
        std::this_thread::sleep_for(kSpell);
    }
    EXPECT_GE(Ns(FrameCost::kPart_Searches), kSpellNs);
    EXPECT_EQ(Ns(FrameCost::kPart_Physics), 0u);
    EXPECT_EQ(Ns(FrameCost::kPart_World), 0u);
    {
        const FrameCost::Scope physics(FrameCost::kPart_Physics);
        std::this_thread::sleep_for(kSpell);
    }
    EXPECT_GE(Ns(FrameCost::kPart_Physics), kSpellNs);
}

TEST_F(FrameCostTest, OnlyTheFramesThreadCounts)
{
    std::thread other(
        []
        {
            const FrameCost::Scope physics(FrameCost::kPart_Physics);
            std::this_thread::sleep_for(kSpell);
        });
    other.join();
    EXPECT_EQ(Ns(FrameCost::kPart_Physics), 0u);
    // Counting restarted, no frame has marked its thread yet: nothing counts.
    FrameCost::StartCounting();
    {
        const FrameCost::Scope physics(FrameCost::kPart_Physics);
        std::this_thread::sleep_for(kSpell);
    }
    EXPECT_EQ(Ns(FrameCost::kPart_Physics), 0u);
}
} // namespace
