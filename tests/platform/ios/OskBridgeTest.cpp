// The shell's join of the game's keyboard requests and the platform's keyboard state, the state
// played here as the view controller plays it (shown, typed, returned, hidden).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ios/OskBridge.h"

namespace
{
using HuxPlatform::IOSOpSysImpl;
using HuxPlatform::Osk;
using HuxPlatform::OskImpl;

class OskBridgeTest : public ::testing::Test
{
protected:
    void SetUp() override { IOSOpSysImpl::Publish(nullptr); }
    void TearDown() override
    {
        handle.Release();
        bridge.reset();
        IOSOpSysImpl::Publish(nullptr);
    }

    void OpenRequest(const char* initial, int32_t maxLength = 15)
    {
        ASSERT_TRUE(Osk::Create(&handle, HuxPlatform::Gamer(), "title", initial, "", "", maxLength, 0));
    }
    OskImpl* State() { return IOSOpSysImpl::GetInstance() ? IOSOpSysImpl::GetInstance()->GetKeyboardState() : nullptr; }
    // As the view controller: the keyboard up, the text typed, return pressed (keyboard down).
    void Type(const char* text)
    {
        OskImpl* state = State();
        ASSERT_NE(state, nullptr);
        state->Shown = 1;
        std::memset(state->Text, 0, sizeof(state->Text));
        std::strcpy(state->Text, text);
        state->TextChanged = 1;
    }
    void Return()
    {
        OskImpl* state = State();
        ASSERT_NE(state, nullptr);
        state->Requested = 0;
        state->Finished = 1;
        state->Shown = 0;
    }

    std::unique_ptr<OskBridge> bridge = std::make_unique<OskBridge>();
    Osk handle;
};

TEST_F(OskBridgeTest, AnOpenRequestBringsTheKeyboardUpWithItsTextAndLimit)
{
    bridge->Step();
    EXPECT_EQ(IOSOpSysImpl::GetInstance(), nullptr) << "nothing published without a request";
    OpenRequest("Team", 15);
    bridge->Step();
    OskImpl* state = State();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->Requested, 1);
    EXPECT_EQ(state->MaxLength, 15u);
    EXPECT_STREQ(state->Text, "Team");
}

// Typing reaches the request as new text; return closes it with the last text; the state goes
// once the keyboard is down, and the next request opens afresh.
TEST_F(OskBridgeTest, TypedTextReachesTheRequestAndReturnClosesIt)
{
    OpenRequest("");
    bridge->Step();
    Type("Ou");
    bridge->Step();
    EXPECT_TRUE(handle.HasNewText());
    EXPECT_STREQ(handle.TakeText(), "Ou");
    EXPECT_FALSE(handle.IsClosed());
    Type("Ours");
    Return();
    bridge->Step();
    EXPECT_TRUE(handle.IsClosed());
    EXPECT_STREQ(handle.TakeText(), "Ours");
    EXPECT_EQ(bridge->GetRequest(), nullptr);
    bridge->Step();
    EXPECT_EQ(State(), nullptr) << "the closed request is not opened again";

    Osk next;
    ASSERT_TRUE(Osk::Create(&next, HuxPlatform::Gamer(), "title", "Kip", "", "", 15, 0));
    bridge->Step();
    ASSERT_NE(State(), nullptr);
    EXPECT_EQ(State()->Requested, 1);
    EXPECT_EQ(State()->Finished, 0);
    EXPECT_STREQ(State()->Text, "Kip");
}

// A request the game kills or lets go asks the keyboard down; the state stays until it is down.
TEST_F(OskBridgeTest, ARequestTheGameDropsTakesTheKeyboardDown)
{
    for (const bool kill : {true, false})
    {
        SCOPED_TRACE(kill ? "killed" : "let go");
        OpenRequest("x");
        bridge->Step();
        Type("xy");
        if (kill)
            handle.Kill();
        else
            handle.Release();
        bridge->Step();
        ASSERT_NE(State(), nullptr);
        EXPECT_EQ(State()->Requested, 0);
        EXPECT_EQ(bridge->GetRequest(), nullptr);
        State()->Shown = 0;
        bridge->Step();
        EXPECT_EQ(State(), nullptr);
    }
}

TEST_F(OskBridgeTest, AKeyboardStateSomeoneElseHoldsIsLeftAlone)
{
    IOSOpSysImpl system;
    OskImpl theirs;
    system.SetKeyboardState(&theirs);
    IOSOpSysImpl::Publish(&system);
    OpenRequest("Team");
    bridge->Step();
    EXPECT_EQ(system.GetKeyboardState(), &theirs);
    EXPECT_EQ(theirs.Requested, 0);
    EXPECT_EQ(bridge->GetRequest(), nullptr);
    IOSOpSysImpl::Publish(nullptr);
}

// A long opening text is cut within the state's buffer, never inside a character.
TEST_F(OskBridgeTest, ALongOpeningTextIsCutBetweenCharacters)
{
    std::string initial(254, 'a');
    initial += "\xC3\xA9\xC3\xA9"; // two two-byte characters over the 255 bytes
    OpenRequest(initial.c_str(), 300);
    bridge->Step();
    ASSERT_NE(State(), nullptr);
    EXPECT_EQ(std::string(State()->Text), initial.substr(0, 254));
}
} // namespace
