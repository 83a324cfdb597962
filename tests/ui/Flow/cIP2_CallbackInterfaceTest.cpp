// The callback table: registration functions run once, a failing one is reported and the rest
// still run, and look-ups answer only the indices in use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/UiLogCapture.h"
#include "ui/Flow/cIP2_CallbackInterface.h"

namespace
{
int s_runs = 0;

void Nothing() {}

bool RegistersAtSeven(cIP2_CallbackInterface* callbacks)
{
    ++s_runs;
    return callbacks->RegisterCallback((12002u << 16) | 7u, &Nothing);
}

bool Fails(cIP2_CallbackInterface*)
{
    ++s_runs;
    return false;
}
} // namespace

TEST(cIP2_CallbackInterfaceTest, RegistrationsRunOnceAndAFailureIsReported)
{
    UiLogCapture log;
    s_runs = 0;
    cIP2_CallbackInterface callbacks;
    EXPECT_EQ(callbacks.FindCallback(7), nullptr) << "before Initialise";
    EXPECT_FALSE(callbacks.RegisterCallback(7, &Nothing));
    EXPECT_TRUE(callbacks.Initialise({&Fails, &RegistersAtSeven}));
    EXPECT_TRUE(callbacks.Initialise({&Fails, &RegistersAtSeven}));
    EXPECT_EQ(s_runs, 2);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{UiLogCapture::Error("Problem Registrying Interface")});

    EXPECT_EQ(callbacks.FindCallback((12002u << 16) | 7u), &Nothing);
    EXPECT_EQ(callbacks.FindCallback(7u), &Nothing) << "by the index half";
    EXPECT_EQ(callbacks.FindCallback(8u), nullptr);
    EXPECT_EQ(callbacks.FindCallback(0u), nullptr);
    EXPECT_FALSE(callbacks.RegisterCallback(10002u, &Nothing));
    EXPECT_TRUE(callbacks.RegisterCallback(10001u, &Nothing));
    EXPECT_EQ(callbacks.FindCallback(10001u), &Nothing);
}

// A fresh index comes from the table's slots 1 to 10001 only: with those taken there is none,
// not the pool's 10002 that no registration or look-up can reach.
TEST(cIP2_CallbackInterfaceTest, AFreshIndexIsNeverPastTheTable)
{
    cIP2_CallbackInterface callbacks;
    ASSERT_TRUE(callbacks.Initialise({}));
    for (uint32_t index = 1; index < 10001; ++index)
        ASSERT_EQ(callbacks.ReserveIndex(index), index);
    EXPECT_EQ(callbacks.ReserveIndex(0), 10001u) << "the last slot";
    EXPECT_EQ(callbacks.ReserveIndex(0), 0u) << "none left";
    EXPECT_EQ(callbacks.ReserveIndex(0), 0u);
    EXPECT_FALSE(callbacks.IsIndexUsed(10002));
}
