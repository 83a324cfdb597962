// The hat a player equips, worn in the match: the signed-in player of a fresh save has earned the
// training cap and equips it on the team the save selects (as the customisation screen's equip
// button does, whose own program test taps it), then starts a local match as the match start's
// tests do. In the frames read back over the HUD's first second, each creature of the
// player's team on the screen shows its body's colour where it stands and the cap's colour just
// above its crown, and above the crowns of the other team's creatures, who wear nothing on their
// heads, the cap's colour does not show. A creature standing just above another is hidden behind
// the lower one's name label and is not looked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Skurls/Camera/CameraProjection.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/UserTeam.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Rewards/Reward.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "host/NSBundle.h"
#include "platform/ios/skurls/matchstart/MatchStartKit.h"

namespace
{
using namespace MatchStartKit;

constexpr int kFrameLimit = 9000;
constexpr const char* kCap = "TrainingCap";
// The cap's crown and the creature's body, as the data set draws them.
constexpr uint8_t kCapColour[3] = {40, 140, 64};
constexpr uint8_t kBodyColour[3] = {236, 150, 176};
// The panel of a creature's name and health label, drawn over the match: a creature standing just
// above another is hidden behind the lower one's label.
constexpr uint8_t kLabelColour[3] = {40, 44, 64};
// Where the frame is searched about a creature, in world units from its place (y up): its body
// (radius 8), and the band above its crown that a hat fills (the brim a unit into the crown, the
// cap 6.5 high); both narrower than the body, so the land's tufts beside it stay out.
struct WorldBox
{
    float left, bottom, right, top;
};
constexpr WorldBox kBodyBox = {-5.0f, -5.0f, 5.0f, 5.0f};
constexpr WorldBox kHeadBox = {-4.0f, 9.0f, 4.0f, 12.5f};

// A box of the frame in normalised screen units (x right, rows down).
struct ScreenBox
{
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool OnScreen() const { return left >= 0.0f && top >= 0.0f && right <= 1.0f && bottom <= 1.0f; }
};

ScreenBox Project(const XVector2f& at, const WorldBox& box)
{
    const XVector2f low = WorldToScreen(at.x + box.left, at.y + box.bottom);
    const XVector2f high = WorldToScreen(at.x + box.right, at.y + box.top);
    // Normalised v runs bottom to top; the frame's rows top to bottom.
    return {std::min(low.x, high.x), 1.0f - std::max(low.y, high.y), std::max(low.x, high.x),
            1.0f - std::min(low.y, high.y)};
}

struct Creature
{
    int32_t team = -1;
    bool capped = false; // its team's head item is the cap
    ScreenBox body, head;
};

// A frame read back and where the creatures stood as it was drawn.
struct Look
{
    size_t frame = 0;
    std::vector<Creature> creatures;
};

// The camera settles on the first turn's creature over the HUD's first second, a moment that
// moves with the loading's timing: a frame is read every few frames of it, so that creatures of
// both teams are on the screen in some of them.
constexpr uint32_t kLookEvery = 12;

class MatchHatProbe : public MatchStartProbe
{
public:
    bool capEarned = false, equipped = false;
    std::vector<Look> looks;

    void OnScreenFrame(const cIP2_RFlowSystem* flow, const std::string& name, uint32_t shownFor) override
    {
        if (!equipped && name == "MasterMenu")
            Equip();
        const size_t before = hands.frames.size();
        MatchStartProbe::OnScreenFrame(flow, name, shownFor);
        // The probe's own frames, before the match start's HUD frame; each HUD frame grabbed is read.
        if (name == "HUD" && !hands.IsGrabbing() && shownFor >= nextLook && shownFor < kHudSettle)
        {
            nextLook = shownFor + kLookEvery;
            hands.Grab();
        }
        if (hands.frames.size() != before && name == "HUD")
            Read(hands.frames.size() - 1);
    }

private:
    uint32_t nextLook = kLookEvery;

    void Equip()
    {
        RewardsMan* rewards = RewardsMan::GetInstance();
        const int32_t cap = rewards != nullptr ? rewards->FindReward(kCap) : -1;
        UserTeamMan* teams = UserTeamMan::GetInstance();
        UserTeam* team = teams != nullptr ? teams->GetSelectedTeamForEdit(UserMan::GetPrimaryUser()) : nullptr;
        if (cap < 0 || team == nullptr)
            return;
        // Earned before this run, as a save would bring it.
        if (Reward* reward = rewards->GetReward(uint32_t(cap)))
            reward->m_bUnlocked = true;
        capEarned = rewards->IsRewardUnlocked(cap);
        team->SetHeadAttachmentGID(kCap);
        equipped = true;
    }
    void Read(size_t frame)
    {
        Look& look = looks.emplace_back();
        look.frame = frame;
        SkurlMan* all = SkurlMan::GetInstance();
        for (uint32_t i = 0; all != nullptr && i < all->GetCount(); ++i)
            if (auto* skurl = dynamic_cast<Skurl*>(all->GetSkurl(i)))
            {
                Creature& c = look.creatures.emplace_back();
                c.team = skurl->GetTeamIndex();
                c.capped = c.team >= 0 && std::string(static_cast<const char*>(
                                               MatchSpec::GetTeamHeadAttachment(uint32_t(c.team)))) == kCap;
                const XVector2f at = skurl->GetWorldPosition();
                c.body = Project(at, kBodyBox);
                c.head = Project(at, kHeadBox);
            }
    }
};

struct MatchHatRun : ProgramRunKit::StagedRun
{
    MatchHatProbe probe;
    std::vector<std::string> uiLog;
};

MatchHatRun& RunOnce()
{
    static MatchHatRun* run = []
    {
        auto* made = new MatchHatRun;
        RunWithPad(made, host::NSBundle::mainBundle().bundlePath(), kFrameLimit);
        return made;
    }();
    return *run;
}

bool Near(const uint8_t* p, const uint8_t rgb[3])
{
    return std::abs(int(p[0]) - rgb[0]) + std::abs(int(p[1]) - rgb[1]) + std::abs(int(p[2]) - rgb[2]) <= 40;
}

// How many pixels of the box are of the colour.
uint32_t PixelsIn(const ScreenFrameKit::Frame& frame, const ScreenBox& box, const uint8_t rgb[3])
{
    uint32_t count = 0;
    const int32_t x0 = int32_t(box.left * float(frame.width)), x1 = int32_t(box.right * float(frame.width));
    const int32_t y0 = int32_t(box.top * float(frame.height)), y1 = int32_t(box.bottom * float(frame.height));
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x)
            if (x >= 0 && y >= 0 && x < int32_t(frame.width) && y < int32_t(frame.height) &&
                Near(&frame.pixels[(size_t(y) * frame.width + size_t(x)) * 4], rgb))
                ++count;
    return count;
}
} // namespace

TEST(AppMatchHatTest, ThePlayersCreaturesWearTheCapOnTheirHeadsInTheFrame)
{
    const MatchHatRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_TRUE(run.probe.capEarned);
    ASSERT_TRUE(run.probe.equipped) << "no team was selected";
    ASSERT_TRUE(run.probe.loading.hudShown) << "the match never reached the HUD\n" << run.log;
    ASSERT_FALSE(run.probe.looks.empty());
    uint32_t capped = 0, bare = 0, hidden = 0;
    for (const Look& look : run.probe.looks)
    {
        ASSERT_LT(look.frame, run.probe.hands.frames.size());
        const ScreenFrameKit::Frame& frame = run.probe.hands.frames[look.frame];
        ASSERT_FALSE(frame.pixels.empty());
        ASSERT_FALSE(look.creatures.empty());
        for (const Creature& c : look.creatures)
        {
            SCOPED_TRACE(testing::Message() << "frame " << look.frame << ", team " << c.team << " at " << c.body.left
                                            << ", " << c.body.top);
            if (!c.body.OnScreen() || !c.head.OnScreen())
                continue;
            if (PixelsIn(frame, c.body, kLabelColour) > 4u)
            {
                ++hidden;
                continue;
            }
            // A few pixels: the creature is small at the match's opening zoom.
            const uint32_t body = PixelsIn(frame, c.body, kBodyColour), cap = PixelsIn(frame, c.head, kCapColour);
            if (c.capped)
            {
                ++capped;
                EXPECT_GT(body, 4u) << "the creature's body is not drawn where it stands";
                EXPECT_GT(cap, 4u) << "the player's creature wears no cap";
            }
            else
            {
                ++bare;
                EXPECT_LT(cap, 2u) << "a creature of the other team wears the cap";
            }
        }
    }
    EXPECT_GT(capped, 0u) << "no creature of the player's team on the screen, " << hidden << " behind labels";
    EXPECT_GT(bare, 0u) << "no creature of the other team on the screen in " << run.probe.looks.size() << " frames";
}
