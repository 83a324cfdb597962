// The platform's "PadBinding" pages taken each frame, a pad-only user given the gamer the
// platform binds to its pad, and the "ControllerConnection" pages the users send back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PlatformPadsKit.h"
#include "Skurls/Input/PadBindingMark.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/SaveData.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
using InputTestKit::RecordingPlatform;

// The sibling index is fixed at 0, so the tests tell their users apart by gamer code alone.
GamerSibling Sibling(uint64_t code)
{
    return GamerSibling(HuxPlatform::Gamer(code, 0, "Gamer"), 0);
}

class PadPagesTest : public InputTestKit::PadsAndPages
{
protected:
    // The gamer's user on pad -1 until a page moves it.
    uint32_t AddUser(uint64_t gamer)
    {
        const uint32_t user = UserMan::AddLocalUser();
        UserMan::SetUserGamerSibling(user, Sibling(gamer));
        return user;
    }
    // Pages wait here until UserMan::Update takes them from the front, so the order of the calls
    // is the order of arrival.
    void Queue(const HuxPlatform::DataPage& page) { platform.incoming.push_back(page); }
};

TEST_F(PadPagesTest, TheFramesPagesAreAppliedInArrivalOrder)
{
    // Both pads need a source, because a binding to a pad without one leaves the user where it
    // was.
    AddPad(1, true);
    AddPad(2, true);
    const uint32_t user = AddUser(9001);
    // Both pages fall in one frame. Taken the other way round, the update would find no entry for
    // 9001 and the insert would leave the user on pad 1.
    Queue(RecordingPlatform::PadBinding("Insert", 9001, 1));
    Queue(RecordingPlatform::PadBinding("Update", 9001, 2));
    UserMan::Update();
    EXPECT_TRUE(platform.incoming.empty());
    EXPECT_EQ(UserMan::GetUserPadIndex(user), 2) << "the update came after the insert";
    // The page names pad 0 while the user reads pad 2: a removal finds its entry by gamer, not by
    // pad.
    Queue(RecordingPlatform::PadBinding("Remove", 9001, 0));
    // A removal leaves the primary user active, so another user is made primary before the page is
    // taken; otherwise 9001's user might not be freed.
    const uint32_t primary = AddUser(1);
    UserMan::SetPrimaryUser(primary);
    UserMan::Update();
    EXPECT_FALSE(UserMan::IsUserActive(user)) << "the gamer's pad went, and its user with it";
    EXPECT_TRUE(UserMan::IsUserActive(primary));
}

struct PageCase
{
    const char* name;
    // A function rather than a page, so each case builds its page only when its turn comes.
    std::function<HuxPlatform::DataPage()> page;
    int32_t pad; // the user's pad after the frame
};

TEST_F(PadPagesTest, PagesThatSayTooLittleOrNameNoUsablePadChangeNothing)
{
    // The first row is the control: the same gamer and pad in a complete page do move the user, so
    // each -1 below comes from what its row changes. As int32_t, ~0u is -1 and 4000000000 is
    // -294967296.
    const PageCase cases[] = {
        {"the page as sent", [] { return RecordingPlatform::PadBinding("Insert", 9001, 1); }, 1},
        {"no operation",
         []
         {
             // Built by hand because the kit's PadBinding helper fills in an operation every time.
             HuxPlatform::DataPage page("PadBinding");
             page.SetUint64("GamerCode", 9001);
             page.SetUint32("PadIndex", 1);
             return page;
         },
         -1},
        {"no gamer",
         []
         {
             // The code is present but as text, and a page's getters answer only for the type a
             // field was set with.
             HuxPlatform::DataPage page = RecordingPlatform::PadBinding("Insert", 9001, 1);
             page.SetString("GamerCode", "9001");
             return page;
         },
         -1},
        {"an operation of its own", [] { return RecordingPlatform::PadBinding("Replace", 9001, 1); }, -1},
        {"no pad (-1)", [] { return RecordingPlatform::PadBinding("Insert", 9001, ~0u); }, -1},
        {"a pad past every source", [] { return RecordingPlatform::PadBinding("Insert", 9001, 4000000000u); },
         -1},
        {"a page of another form", [] { return HuxPlatform::DataPage("ControllerConnection"); }, -1},
    };
    AddPad(1, true);
    for (const PageCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The list and the users both start afresh. An entry for 9001 left by the first row would
        // put the next user on pad 1 and hide a page that was wrongly applied.
        UserMan::ClearPadBindings();
        UserMan::Shutdown();
        UserMan::Initialise();
        const uint32_t user = AddUser(9001);
        Queue(c.page());
        UserMan::Update();
        // A page the frame did not take must not reach the next case.
        platform.incoming.clear();
        EXPECT_EQ(UserMan::GetUserPadIndex(user), c.pad);
    }
}

TEST_F(PadPagesTest, APadOnlyUserTakesTheGamerThePlatformBindsToItsPad)
{
    AddPad(1, true);
    // Gamer 500 is listed second, so taking simply the first gamer of the list would fail the
    // test.
    platform.gamers = {HuxPlatform::Gamer(7, 0, "Seven"), HuxPlatform::Gamer(500, 0, "FiveHundred")};
    const uint32_t user = UserMan::AddLocalUser();
    ASSERT_EQ(UserMan::GetUserPadIndex(user), -1);
    // Bound before its pad is known: the entry's pad (-1) is the pad-only user's.
    Queue(RecordingPlatform::PadBinding("Insert", 500, ~0u));
    UserMan::Update();
    // No save data for the gamer yet: its default sibling is none.
    EXPECT_EQ(UserMan::GetUserGamerSibling(user), GamerSibling(HuxPlatform::Gamer(500, 0), GamerSibling::kNoSibling));
    ASSERT_EQ(platform.involved.size(), 1u);
    // The pair is the gamer code and the involvement bit: giving the gamer to the user also marks
    // it as involved, with bit 0.
    EXPECT_EQ(platform.involved[0], std::make_pair(uint64_t(500), 0u));
    EXPECT_EQ(platform.gamerFetches, 1u) << "the gamer list is asked for once a pass";
    // The entry inserted with pad -1 is now moved to pad 1. The user was matched by its pad
    // before; from here it is matched by its gamer.
    Queue(RecordingPlatform::PadBinding("Update", 500, 1));
    UserMan::Update();
    EXPECT_EQ(UserMan::GetUserPadIndex(user), 1) << "now the gamer's user, it follows the gamer's pad";
}

// Each row breaks one condition for handing over gamer 500 to the user on the bound pad; the user
// must stay without a gamer and nobody may be marked as involved.
TEST_F(PadPagesTest, NoGamerIsGivenWhenThePortalLacksItAnotherUserHasItOrTheUserIsAGuest)
{
    const struct
    {
        const char* name;
        bool portalHasGamer;
        bool otherUserHasGamer;
        bool guest;
    } cases[] = {
        {"the portal does not list the gamer", false, false, false},
        {"another user is the gamer's", true, true, false},
        {"a guest follows its owner", true, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UserMan::ClearPadBindings();
        UserMan::Shutdown();
        UserMan::Initialise();
        // The recording platform lives through all the rows, so its records and gamer list are
        // emptied for each.
        platform.involved.clear();
        platform.gamers.clear();
        if (c.portalHasGamer)
            platform.gamers.push_back(HuxPlatform::Gamer(500, 0, "FiveHundred"));
        // Gamer 11 only fills the owner's place in the rows where nobody should hold 500.
        const uint32_t owner = AddUser(c.otherUserHasGamer ? 500 : 11);
        const uint32_t user = c.guest ? UserMan::AddGuestUser(Sibling(11)) : UserMan::AddLocalUser();
        // The guest is added with gamer 11 so that it has an owner, then loses its gamer. Being a
        // guest is then the one thing that keeps it from being given 500.
        if (c.guest)
            UserMan::SetUserGamerSibling(user, GamerSibling());
        // The entry takes whatever pad the user has now, so the pads match in every row and cannot
        // be the reason for a refusal.
        UserMan::ApplyPadBinding("Insert", 500, UserMan::GetUserPadIndex(user), false, -1);
        EXPECT_FALSE(UserMan::GetUserGamerSibling(user).IsValid());
        EXPECT_TRUE(platform.involved.empty());
        EXPECT_TRUE(UserMan::IsUserActive(owner));
    }
}

// The fields of a sent "ControllerConnection" page, as text.
std::string Describe(const HuxPlatform::DataPage& page)
{
    uint64_t gamer = 0;
    bool connected = false;
    bool reassigned = false;
    int32_t arg = 0;
    // The chain stops at the first field that is missing or of another type, and the later ones
    // keep their defaults. A page with only the gamer code 9001 reads "ControllerConnection
    // (incomplete) 9001 gone 0".
    const bool complete = page.GetUint64("GamerCode", &gamer) && page.GetBool("Connected", &connected) &&
                          page.GetBool("Reassigned", &reassigned) && page.GetSint32("Arg", &arg);
    return std::string(page.GetForm()) + (complete ? "" : " (incomplete)") + " " + std::to_string(gamer) +
           (connected ? " connected" : " gone") + (reassigned ? " reassigned " : " ") + std::to_string(arg);
}

TEST_F(PadPagesTest, ControllerChangesAndRemovalsAreSentAsPages)
{
    AddPad(0, true); // the defaults read pad 0, then the binding moves them to pad 1
    HuxPtr<InputSource> pad = AddPad(1, true);
    const uint32_t user = AddUser(9001);
    UserMan::ApplyPadBinding("Insert", 9001, 1, false, -1);
    ASSERT_EQ(UserMan::GetUserPadIndex(user), 1);
    // Only the source's state changes here; the page goes out when the next Update notices it.
    pad->SetConnected(false);
    UserMan::Update();
    ASSERT_EQ(platform.sent.size(), 1u);
    EXPECT_EQ(Describe(platform.sent[0]), "ControllerConnection 9001 gone -1");
    pad->SetConnected(true);
    UserMan::Update();
    ASSERT_EQ(platform.sent.size(), 2u);
    EXPECT_EQ(Describe(platform.sent[1]), "ControllerConnection 9001 connected -1");
    // Connected again, so the removal does not report it a second time.
    UserMan::RemoveUser(user);
    EXPECT_EQ(platform.sent.size(), 2u);

    // Unlike 9001, this gamer has had no page before its user is removed, and the removal itself
    // sends one.
    const uint32_t other = AddUser(9002);
    UserMan::RemoveUser(other);
    ASSERT_EQ(platform.sent.size(), 3u);
    EXPECT_EQ(Describe(platform.sent[2]), "ControllerConnection 9002 connected -1");
    // The recording platform would store any page that reached it, so an unchanged count means the
    // send was stopped earlier.
    platform.portal = HuxPlatform::kResult_Failure;
    UserMan::RemoveUser(AddUser(9003));
    EXPECT_EQ(platform.sent.size(), 3u) << "a failed portal takes no page";
}

TEST_F(PadPagesTest, ARemovedGamersUserHandsThe2DUiOnlyToAPrimaryStillActive)
{
    AddPad(1, true);
    const uint32_t primary = AddUser(1);
    UserMan::SetPrimaryUser(primary);
    const uint32_t user = AddUser(9001);
    UserMan::ApplyPadBinding("Insert", 9001, 1, false, -1);
    const int32_t gui = UserMan::MapUserToGui(user);
    // The 2D UI counts users by Gui index, not by user slot, so the slot is mapped before it is
    // set or compared.
    cIP2_2DSystem::GetInstance()->GetInputSystem().SetExclusiveUser(gui);
    UserMan::RemoveUser(primary); // the primary still names the freed slot
    UserMan::ApplyPadBinding("Remove", 9001, 1, false, -1);
    EXPECT_FALSE(UserMan::IsUserActive(user));
    EXPECT_EQ(cIP2_2DSystem::GetInstance()->GetInputSystem().GetExclusiveUser(), gui) << "not opened to every user";

    // The same steps with a live primary: this time the removal passes the UI on to the primary's
    // Gui index.
    const uint32_t next = AddUser(1);
    UserMan::SetPrimaryUser(next);
    const uint32_t other = AddUser(9002);
    UserMan::ApplyPadBinding("Insert", 9002, 1, false, -1);
    cIP2_2DSystem::GetInstance()->GetInputSystem().SetExclusiveUser(UserMan::MapUserToGui(other));
    UserMan::ApplyPadBinding("Remove", 9002, 1, false, -1);
    EXPECT_EQ(cIP2_2DSystem::GetInstance()->GetInputSystem().GetExclusiveUser(), UserMan::MapUserToGui(next)) << "back to the active primary";
    // The shared 2D system outlives the test and this fixture's TearDown does not reset it, so the
    // exclusive user is cleared here.
    cIP2_2DSystem::GetInstance()->ResetInput();
}

TEST(DataPageTest, GettersAnswerOnlyAFieldOfTheirNameAndType)
{
    HuxPlatform::DataPage page("PadBinding");
    page.SetUint32("PadIndex", 3);
    page.SetUint32("PadIndex", 4);
    uint32_t pad = 99;
    uint64_t wide = 99;
    EXPECT_TRUE(page.GetUint32("PadIndex", &pad));
    EXPECT_EQ(pad, 4u) << "set again, the field keeps one value";
    EXPECT_FALSE(page.GetUint64("PadIndex", &wide));
    EXPECT_EQ(wide, 99u) << "another type leaves the value";
    // Field names are matched by case, and a null name is answered with false.
    EXPECT_FALSE(page.GetUint32("padindex", &pad));
    EXPECT_FALSE(page.GetUint32(nullptr, &pad));

    // A page made without a form keeps no readable field, even one that was just set.
    HuxPlatform::DataPage empty;
    empty.SetBool("Connected", true);
    bool connected = false;
    EXPECT_FALSE(empty.GetBool("Connected", &connected));
    EXPECT_FALSE(Platform::GetMatron().CreatePage("NoSuchForm").IsValid());
    EXPECT_STREQ(Platform::GetMatron().CreatePage("ControllerConnection").GetForm(), "ControllerConnection");
    EXPECT_EQ(Platform::GetPortal().SendRequest(empty), E_FAIL);
}
} // namespace

namespace
{
TEST_F(PadPagesTest, TheListRefusesInsertsPastSixtyFourEntriesUntilOneIsRemoved)
{
    AddPad(2, true);
    // Gamers 1 to 64 have no users here, yet their inserts take up entries all the same.
    const uint32_t user = AddUser(9001);
    for (uint64_t gamer = 1; gamer <= 64; ++gamer)
        Queue(RecordingPlatform::PadBinding("Insert", gamer, 0));
    Queue(RecordingPlatform::PadBinding("Insert", 9001, 2));
    UserMan::Update();
    EXPECT_EQ(UserMan::GetUserPadIndex(user), -1) << "the 65th insert was refused";
    Queue(RecordingPlatform::PadBinding("Update", 9001, 2));
    UserMan::Update();
    EXPECT_EQ(UserMan::GetUserPadIndex(user), -1) << "nor is there an entry to update";
    // The removal has to come first: with 64 entries still held, the insert would be refused
    // again.
    Queue(RecordingPlatform::PadBinding("Remove", 1, 0));
    Queue(RecordingPlatform::PadBinding("Insert", 9001, 2));
    UserMan::Update();
    EXPECT_EQ(UserMan::GetUserPadIndex(user), 2) << "a removal makes room again";
}
} // namespace

// The mark follows changes to the list, not the arrival of pages, and each Update works it out
// anew.
TEST_F(PadPagesTest, TheBindingMarkIsUpForTheFrameWhosePagesChangedABinding)
{
    AddPad(1, true);
    AddUser(9001);
    const struct
    {
        const char* what;
        std::vector<HuxPlatform::DataPage> pages;
        bool changed;
    } frames[] = {
        {"no pages", {}, false},
        {"an insert", {RecordingPlatform::PadBinding("Insert", 9001, 1)}, true},
        {"the next frame brings none", {}, false},
        {"an update to the same pad", {RecordingPlatform::PadBinding("Update", 9001, 1)}, false},
        {"a removal of an unknown gamer", {RecordingPlatform::PadBinding("Remove", 4242, 0)}, false},
        {"a removal", {RecordingPlatform::PadBinding("Remove", 9001, 0)}, true},
    };
    // The frames share one list and depend on their order: the update changes nothing because the
    // insert already set pad 1, and the last removal needs that same entry.
    for (const auto& f : frames)
    {
        for (const HuxPlatform::DataPage& page : f.pages)
            Queue(page);
        UserMan::Update();
        EXPECT_EQ(IsPadBindingChanged(), f.changed) << f.what;
    }
    Queue(RecordingPlatform::PadBinding("Insert", 9001, 1));
    UserMan::Update();
    ASSERT_TRUE(IsPadBindingChanged());
    // No Update runs between the two checks, so the clearing itself must lower the mark.
    UserMan::ClearPadBindings();
    EXPECT_FALSE(IsPadBindingChanged()) << "the list's reset lowers it";
}
