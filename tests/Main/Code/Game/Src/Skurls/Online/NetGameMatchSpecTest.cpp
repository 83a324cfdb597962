// The match description carried from the session's host to the other players: the host's own
// is at hand at once and sent, a guest waits for the host's page and reads it back, a page from
// anyone else is dropped, and a wait too long fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetGame.h"
#include "../Match/MatchSpecFixture.h"

namespace
{
constexpr uint32_t kSeed = 4242;

// A session as one machine sees it: the pages it sent, and the pages waiting for it with
// whether the host sent each.
class SessionChannel final : public NetGame::MatchChannel
{
public:
    explicit SessionChannel(bool host) : m_host(host) { NetGame::SetMatchChannel(this); }
    ~SessionChannel() override { NetGame::SetMatchChannel(nullptr); }
    SessionChannel(const SessionChannel&) = delete;
    SessionChannel& operator=(const SessionChannel&) = delete;

    bool IsLocalTurn() override { return true; }
    bool IsSessionHost() override { return m_host; }
    void SendMatchBuffer(const char* form, const uint8_t* bytes, uint32_t length) override
    {
        sent.push_back({form, std::vector<uint8_t>(bytes, bytes + length)});
    }
    bool TakeMatchBuffer(const char* form, std::vector<uint8_t>* bytes) override
    {
        bool fromHost = false;
        return TakeMatchBufferFrom(form, bytes, &fromHost);
    }
    bool TakeMatchBufferFrom(const char* form, std::vector<uint8_t>* bytes, bool* fromHost) override
    {
        for (auto it = waiting.begin(); it != waiting.end(); ++it)
            if (it->form == form)
            {
                *bytes = it->bytes;
                *fromHost = it->fromHost;
                waiting.erase(it);
                return true;
            }
        return false;
    }
    void SendEventData(uint32_t, const uint8_t*, uint32_t) override {}
    bool TakeDueEvent(uint32_t*, std::vector<uint8_t>*) override { return false; }

    struct Page
    {
        std::string form;
        std::vector<uint8_t> bytes;
        bool fromHost = false;
    };
    std::vector<std::pair<std::string, std::vector<uint8_t>>> sent;
    std::vector<Page> waiting;

private:
    const bool m_host;
};

// The binary form of a description whose world seed is the one given, as a host sends it.
std::vector<uint8_t> HostsDescription(uint32_t seed)
{
    MatchSpec::BeginEdit();
    MatchSpec::SetWorldSeed(seed);
    MatchSpec::EndEdit();
    SessionChannel host(true);
    NetGame::SendMatchSpec();
    EXPECT_EQ(host.sent.size(), 1u);
    std::vector<uint8_t> bytes = host.sent.empty() ? std::vector<uint8_t>() : host.sent[0].second;
    MatchSpecTesting::BuildDefaults();
    return bytes;
}

class NetGameMatchSpecTest : public MatchSpecTesting::MatchSpecTest
{
protected:
    void TearDown() override
    {
        NetGame::SetMatchChannel(nullptr);
        MatchSpecTesting::MatchSpecTest::TearDown();
    }
};
} // namespace

// Offline there is nobody to wait for, and nothing is sent; the host's own description is at
// hand at once and goes out as one "MatchSpec" page a guest can read back.
TEST_F(NetGameMatchSpecTest, TheHostsOwnIsAtHandAndGoesOutAsOnePage)
{
    EXPECT_EQ(NetGame::ReceiveMatchSpec(0.0), 1u);
    EXPECT_FALSE(NetGame::HasMatchSpec());
    NetGame::SendMatchSpec(); // no channel: nothing to send on, nothing breaks

    MatchSpec::BeginEdit();
    MatchSpec::SetWorldSeed(kSeed);
    MatchSpec::EndEdit();
    SessionChannel host(true);
    EXPECT_EQ(NetGame::ReceiveMatchSpec(0.0), 1u);
    NetGame::SendMatchSpec();
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].first, "MatchSpec");
    EXPECT_LE(host.sent[0].second.size(), NetGame::kMaxMatchSpecBytes);
    EXPECT_FALSE(NetGame::HasMatchSpec()) << "the host keeps no received description";
}

// A guest sends nothing, waits, and takes only the host's page; what it reads back is the
// host's description.
TEST_F(NetGameMatchSpecTest, AGuestAppliesTheHostsDescriptionAndSendsNothing)
{
    const std::vector<uint8_t> bytes = HostsDescription(kSeed);
    ASSERT_FALSE(bytes.empty());
    ASSERT_NE(MatchSpec::GetWorldSeed(), kSeed);

    SessionChannel guest(false);
    NetGame::SendMatchSpec();
    EXPECT_TRUE(guest.sent.empty()) << "only the host sends the description";
    EXPECT_EQ(NetGame::ReceiveMatchSpec(100.0), 0u);
    guest.waiting.push_back({"MatchSpec", bytes, true});
    EXPECT_EQ(NetGame::ReceiveMatchSpec(101.0), 1u);
    ASSERT_TRUE(NetGame::HasMatchSpec());
    ASSERT_TRUE(NetGame::ApplyMatchSpec());
    EXPECT_EQ(MatchSpec::GetWorldSeed(), kSeed);
}

// What a guest does with the pages waiting for it, and how long it has waited.
TEST_F(NetGameMatchSpecTest, OnlyTheHostsPageIsTakenAndTheWaitEnds)
{
    const std::vector<uint8_t> hosts = HostsDescription(kSeed);
    const std::vector<uint8_t> strangers = HostsDescription(kSeed + 1);
    struct Case
    {
        const char* what;
        std::vector<SessionChannel::Page> waiting;
        double waited;
        uint32_t answer;
        uint32_t seedApplied; // 0: nothing to apply
    };
    const Case cases[] = {
        {"nothing yet", {}, 1.0, 0, 0},
        {"another player's page is dropped", {{"MatchSpec", strangers, false}}, 1.0, 0, 0},
        {"the host's page after another's", {{"MatchSpec", strangers, false}, {"MatchSpec", hosts, true}}, 1.0, 1, kSeed},
        {"a page of another form", {{"TurnOver", hosts, true}}, 1.0, 0, 0},
        {"the wait just short of its end", {}, NetGame::kMatchSpecWaitSecs - 0.5, 0, 0},
        {"the wait over", {}, NetGame::kMatchSpecWaitSecs, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MatchSpecTesting::BuildDefaults();
        SessionChannel guest(false);
        EXPECT_EQ(NetGame::ReceiveMatchSpec(50.0), 0u);
        guest.waiting = c.waiting;
        EXPECT_EQ(NetGame::ReceiveMatchSpec(50.0 + c.waited), c.answer);
        EXPECT_EQ(NetGame::HasMatchSpec(), c.seedApplied != 0);
        if (c.seedApplied != 0)
        {
            ASSERT_TRUE(NetGame::ApplyMatchSpec());
            EXPECT_EQ(MatchSpec::GetWorldSeed(), c.seedApplied);
        }
        else
            EXPECT_FALSE(NetGame::ApplyMatchSpec());
    }
}

// Bytes that are no description do not read, and a new channel forgets the old description.
TEST_F(NetGameMatchSpecTest, ABrokenPageFailsToApplyAndANewSessionForgets)
{
    {
        SessionChannel guest(false);
        guest.waiting.push_back({"MatchSpec", {0xFF, 0x00, 0x01, 0x02, 0x03}, true});
        EXPECT_EQ(NetGame::ReceiveMatchSpec(0.0), 1u);
        EXPECT_FALSE(NetGame::ApplyMatchSpec());
    }
    SessionChannel next(false);
    EXPECT_FALSE(NetGame::HasMatchSpec());
    EXPECT_EQ(NetGame::ReceiveMatchSpec(0.0), 0u);
}
