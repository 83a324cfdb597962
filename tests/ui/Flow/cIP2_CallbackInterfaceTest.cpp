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
