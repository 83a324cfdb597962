/*
 * Checks the notification center on its own and then through the audio session, which posts its
 * interruptions to the shared center. Observers and senders are told apart by address alone, so
 * plain local integers stand in for them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/AVAudioSession.h"
#include "host/NSNotificationCenter.h"

TEST(NSNotificationCenterTest, DeliversByNameAndSenderInRegistrationOrder)
{
    host::NSNotificationCenter center;
    std::vector<std::string> calls;
    int a = 0, b = 0, sender = 0, other = 0;
    center.addObserver(&a, "N", nullptr, [&](const host::NSNotification&) { calls.push_back("a"); });
    // Hears "N" from this one sender, while the observer above hears it from anyone. So the first
    // post reaches both and the second, from other, reaches only a.
    center.addObserver(&b, "N", &sender,
                       [&](const host::NSNotification& n)
                       { calls.push_back("b" + std::to_string(n.IntegerFor("k", -1))); });
    center.addObserver(&b, "M", nullptr, [&](const host::NSNotification&) { calls.push_back("m"); });
    center.postNotificationName("N", &sender, {{"k", 7}});
    center.postNotificationName("N", &other);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b7", "a"}));
    // Removes b from "N" alone and keeps its "M" entry; the call without a name then drops that
    // too.
    center.removeObserver(&b, "N");
    EXPECT_EQ(center.GetObserverCount("M"), 1u);
    center.removeObserver(&b);
    EXPECT_EQ(center.GetObserverCount("M"), 0u);
}

TEST(NSNotificationCenterTest, AHandlerMayRemoveALaterObserver)
{
    host::NSNotificationCenter center;
    int a = 0, b = 0;
    int bCalls = 0;
    // The removal happens while the post is being delivered, and must already hold for the
    // observer whose turn comes next.
    center.addObserver(&a, "N", nullptr, [&](const host::NSNotification&) { center.removeObserver(&b); });
    center.addObserver(&b, "N", nullptr, [&](const host::NSNotification&) { ++bCalls; });
    center.postNotificationName("N", nullptr);
    EXPECT_EQ(bCalls, 0);
}

TEST(AVAudioSessionTest, InterruptionsArePostedWithTheirType)
{
    host::AVAudioSession& session = host::AVAudioSession::sharedInstance();
    std::vector<int64_t> types;
    int observer = 0;
    host::NSNotificationCenter::defaultCenter().addObserver(
        &observer, host::AVAudioSessionInterruptionNotification, &session,
        [&](const host::NSNotification& n)
        { types.push_back(n.IntegerFor(host::AVAudioSessionInterruptionTypeKey)); });
    session.PostInterruption(host::AVAudioSessionInterruptionTypeBegan);
    EXPECT_FALSE(session.isActive());
    session.PostInterruption(host::AVAudioSessionInterruptionTypeEnded);
    // The shared center outlives this test, and the handler refers to the local types, so it must
    // be removed before they go.
    host::NSNotificationCenter::defaultCenter().removeObserver(&observer);
    EXPECT_EQ(types, (std::vector<int64_t>{1, 0}));
    // Starts at -1 to show that a successful call writes 0 itself.
    int32_t error = -1;
    EXPECT_TRUE(session.setActive(true, &error));
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(session.isActive());
}
