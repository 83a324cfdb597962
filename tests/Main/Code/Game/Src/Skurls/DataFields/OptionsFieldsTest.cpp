// The options screen's fields: the generic dialogs' texts and buttons, the online failure
// messages and where each takes its reason from, the server line, the invite answers, and the
// option switches, stepper, graphics level, revert and apply over the front-end cache.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "HUX/src/XBase/ErrorLogCapture.h"
#include "XApp/HuxAppCreate.h"
#include "../Profile/ProfileKit.h"
#include "../Profile/SaveRequestKit.h"
#include "OptionsScreenKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "ListedRowsKit.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/App/BuildInfo.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/DataFields/DialogFields.h"
#include "Skurls/DataFields/GameOptionFields.h"
#include "Skurls/DataFields/OptionsFields.h"
#include "Skurls/DataFields/VolumeFields.h"
#include "Skurls/Gui/FrontEnd/GraphicsLevels.h"
#include "Skurls/Input/PadInteractionMan.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Render/ParticleMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/WorldSystem/GameXIDResolvers.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XRender/XMetalRenderManager.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Flow/FlowTestKit.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DPoly.h"

namespace
{
// Finds the callback by running the options registration and picking out the given index. A field
// that is not registered fails the test without stopping it and answers 0, so a caller that
// expects 0 still fails for a missing field.
uint32_t Call(uint32_t index, cNDS_FieldRequest* request)
{
    const cNDS_FieldCallback field = FieldCallback(&RegisterOptionsFields, index);
    EXPECT_NE(field, nullptr) << index;
    return field != nullptr ? field(request) : 0u;
}

// Builds the id of a settings row: the type number in the high 16 bits and the row's index in the
// low 16, so Settings(2) is the type shifted up by 16, with 2 below it. Shift binds tighter than
// the or, so the index is not shifted.
uint32_t Settings(uint32_t index)
{
    // The type registry is asked for before g_XIDTypeNumbers is read, so the id does not depend on
    // an earlier test having touched the registry.
    XID_TypeIDSystem::GetInstance();
    return static_cast<uint32_t>(g_XIDTypeNumbers.GAME_SETTINGS) << 16 | index;
}

using ProfileKit::Make;

// A lobby whose online check the test sets.
class CheckLobby final : public NetSetup
{
public:
    // Each override reads a plain member when it is called, so a test can change the lobby's
    // answers after publishing it. The defaults describe a started lobby whose check is still
    // running and which holds no error.
    bool IsStarted() const override { return started; }
    bool IsOnlineCheckDone() const override { return done; }
    bool IsOnlineCheckPassed() const override { return passed; }
    uint32_t GetLastError() const override { return error; }
    bool started = true;
    bool done = false;
    bool passed = false;
    uint32_t error = 0;
};
} // namespace

TEST(OptionsFieldsRegistryTest, TheThirtyEightFieldsAreRegisteredInTheirOrder)
{
    // A vector comparison checks the order as well as the members, so a field registered twice,
    // left out or moved fails here.
    EXPECT_EQ(RegisteredFields(&RegisterOptionsFields),
              (std::vector<uint32_t>{218, 219, 220, 221, 222, 362, 470, 471, 474, 475, 480, 481, 482,
                                     483, 484, 485, 486, 487, 493, 494, 516, 530, 531, 533, 543, 544,
                                     547, 553, 554, 559, 561, 563, 564, 566, 567, 710, 733, 734}));
    // A null request must be answered with 0 before anything is read from it.
    EXPECT_EQ(Call(218, nullptr), 0u);
    cNDS_FieldRequest request;
    // Field 475 hands the incoming id back as the outgoing one and answers 1, while 481 answers 0
    // for the same request.
    request.m_InID = 0x12345678u;
    EXPECT_EQ(Call(475, &request), 1u);
    EXPECT_EQ(request.m_OutID, 0x12345678u);
    EXPECT_EQ(Call(481, &request), 0u);
}

// Each message field picks its reason from its own sources in their order and shows the text
// of its table, nothing for no reason, or the missing-code line for an unlisted one.
TEST(OnlineMessageFieldsTest, EachFieldShowsTheFirstReasonOfItsSourcesFromItsTable)
{
    XID_TypeIDSystem::GetInstance();
    HuxPtr<ProfileMan> profiles = Make<ProfileMan>(CLSID_ProfileMan);
    ASSERT_TRUE(profiles);
    // Publishing makes this lobby the one NetSetup::GetInstance() returns, which is how the fields
    // reach the values set below.
    HuxPtr<CheckLobby> lobby(new CheckLobby);
    lobby->Publish();
    NetLeaderboards* boards = NetLeaderboards::GetInstance();
    ASSERT_NE(boards, nullptr);
    const std::string kMissing = " ** Missing error code ** ";
    // A listed reason sets the text id and leaves the text empty. An unlisted one keeps the old
    // text id and writes the missing-code line. No reason clears the text id and shows one space.
    // The last row has its check done and passed, yet still expects the offline text, because the
    // lobby is not started.
    const struct
    {
        const char* what;
        uint32_t login, boardNow, boardBefore;
        bool checkDone, checkPassed, started;
        uint32_t field;
        const char* textId;
        std::string text;
    } cases[] = {
        {"board offline", 0, 3, 0, false, false, true, 516, "Gui.Leaderboard.Offline", ""},
        {"board cancelled", 0, 1, 0, false, false, true, 516, "keep", kMissing},
        {"board none", 0, 0, 0, false, false, true, 516, "", " "},
        {"login patch", 12, 0, 0, false, false, true, 533, "Gui.Leaderboard.Patch", ""},
        {"login unlisted", 2, 0, 0, false, false, true, 533, "keep", kMissing},
        {"combined login", 11, 3, 0, false, false, true, 559, "Gui.PlayerProfile.NoAccount", ""},
        {"combined board", 0, 4, 0, false, false, true, 559, "Gui.PlayerProfile.NoPermission", ""},
        {"combined previous", 0, 0, 10, false, false, true, 559, "Gui.PlayerProfile.SignedOut", ""},
        {"check running", 0, 0, 0, false, false, true, 559, "", " "},
        {"check failed", 0, 0, 0, true, false, true, 559, "Gui.PlayerProfile.Offline", ""},
        {"check passed", 0, 0, 0, true, true, true, 559, "", " "},
        {"lobby not started", 0, 0, 0, true, true, false, 559, "Gui.PlayerProfile.Offline", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        profiles->SetLoginError(c.login);
        // The order matters: the earlier code is set and cleared before the current one is set. In
        // "combined previous" 10 is cleared and 0 follows, yet the signed-out text is expected, so
        // the combined field still reads a cleared code.
        boards->Reset();
        boards->SetLastError(c.boardBefore);
        boards->ClearLastError();
        boards->SetLastError(c.boardNow);
        lobby->done = c.checkDone;
        lobby->passed = c.checkPassed;
        lobby->started = c.started;
        cNDS_FieldRequest request;
        // The seeds tell an untouched member from a cleared one: "keep" must survive only for an
        // unlisted code, and the value 9 must become 0 in every row.
        request.m_TextID.Set("keep");
        request.m_Value = 9;
        EXPECT_EQ(Call(c.field, &request), 1u);
        EXPECT_EQ(std::string(request.m_TextID.GetBuffer()), c.textId);
        EXPECT_EQ(std::string(request.m_Text.GetBuffer()), c.text);
        EXPECT_EQ(request.m_Value, 0);
    }
    // The leaderboards object is shared beyond this test, so its last error must not stay behind
    // for the next one.
    boards->Reset();
}

// The own profile's failure comes before the login's; a looked-up profile that never loaded
// still shows that the server does not know it.
TEST(OnlineMessageFieldsTest, ProfileRecordsGiveTheirOwnReasons)
{
    XID_TypeIDSystem::GetInstance();
    HuxPtr<ProfileMan> profiles = Make<ProfileMan>(CLSID_ProfileMan);
    HuxPtr<NetServer> server = Make<NetServer>(CLSID_NetServer);
    ASSERT_TRUE(profiles && server);
    // Field 567 shows this code further down as the text "77".
    server->SetServerCode(77);
    profiles->UpdateScheduled(0.0f);
    PlayerProfile* own = profiles->GetOwnProfile();
    ASSERT_NE(own, nullptr);
    // Two reasons compete here: 14 on the own profile and 3 on the login. Both fields must show
    // the text for 14, so the login's code is never reached.
    own->SetErrorCode(14);
    profiles->SetLoginError(3);
    for (const uint32_t field : {533u, 559u})
    {
        cNDS_FieldRequest request;
        EXPECT_EQ(Call(field, &request), 1u);
        EXPECT_STREQ(request.m_TextID.GetBuffer(), "Gui.PlayerProfile.URLUnreachable") << field;
    }
    // The id is delivered as text with m_bTextResolved at 1, unlike the server line of field 566,
    // which leaves that flag at 0.
    cNDS_FieldRequest id;
    EXPECT_EQ(Call(567, &id), 1u);
    EXPECT_STREQ(id.m_Text.GetBuffer(), "77");
    EXPECT_EQ(id.m_bTextResolved, 1);

    // A leaderboard row's player, resolved as the profile screens resolve it (installed again:
    // a test before may have changed the registry's resolvers).
    GameXIDResolvers::Install(*XID_TypeIDSystem::GetInstance());
    NetLeaderboards* boards = NetLeaderboards::GetInstance();
    NetLeaderboards::Entry row{};
    // The braces zero every other member of the row, so the player code alone links it to a
    // profile.
    row.gamerCode = 501;
    boards->SetEntries({row});
    // Row indices in the id start at 1. This names the only entry, and context + 1 below names a
    // row past the end.
    const uint32_t context = static_cast<uint32_t>(g_XIDTypeNumbers.GAME_LEADERBOARD_ENTRY) << 16 | 1;
    // The code matches the row's, so the field finds this same record and sees the error put on it
    // later. The record must not be available yet, or the waiting case would not be tested.
    PlayerProfile* lookedUp = profiles->GetProfileForPlayer(501);
    ASSERT_NE(lookedUp, nullptr);
    ASSERT_FALSE(lookedUp->IsAvailable());
    cNDS_FieldRequest waiting;
    waiting.m_InID = context;
    EXPECT_EQ(Call(547, &waiting), 0u) << "not loaded, no failure";
    EXPECT_STREQ(waiting.m_Text.GetBuffer(), " ");
    // The record is still not loaded; the error alone turns the answer from 0 to 1 and brings the
    // text.
    lookedUp->SetErrorCode(13);
    cNDS_FieldRequest notFound;
    notFound.m_InID = context;
    EXPECT_EQ(Call(547, &notFound), 1u);
    EXPECT_STREQ(notFound.m_TextID.GetBuffer(), "Gui.PlayerProfile.NotOnServer");
    cNDS_FieldRequest noRow;
    noRow.m_InID = context + 1;
    EXPECT_EQ(Call(547, &noRow), 0u) << "a row the board does not hold";
    boards->Reset();
}

// Checks the text function with a fixed build number first, then the field that feeds it the login
// server's address and the real build number.
TEST(ServerAndBuildTest, TheHostAloneIsShownBeforeTheBuild)
{
    const struct
    {
        const char* url;
        const char* shown;
    } cases[] = {
        {"HTTPS://Host.Example/api/v1", "host.example    Build 42"},
        {"http://a.b", "a.b    Build 42"},
        {"/root/x", "/root/x    Build 42"},
        {"xhttp://y.z/q", "xy.z    Build 42"},
        {"", "    Build 42"},
        {"https://", "    Build 42"},
        {"HTTP://HOST", "host    Build 42"},
        {"https://h.example/", "h.example    Build 42"},
        {"https://http://twice.example/x", "twice.example    Build 42"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServerAndBuildText(c.url, 42), c.shown) << c.url;

    // The server exists but has no login address yet, so the field answers 1 with a single space
    // and leaves out the build.
    HuxPtr<NetServer> server = Make<NetServer>(CLSID_NetServer);
    ASSERT_TRUE(server);
    cNDS_FieldRequest none;
    EXPECT_EQ(Call(566, &none), 1u);
    EXPECT_STREQ(none.m_Text.GetBuffer(), " ") << "no login service";
    server->SetLoginServerUrl("HTTPS://Host.Example/api/v1");
    cNDS_FieldRequest shown;
    EXPECT_EQ(Call(566, &shown), 1u);
    EXPECT_EQ(std::string(shown.m_Text.GetBuffer()),
              "host.example    Build " + std::to_string(GetBuildNumber()));
    EXPECT_EQ(shown.m_bTextResolved, 0);
}

// A button records its choice; the dialog closes unless the button keeps it open. Only the
// first two requests are served.
TEST(DialogFieldsTest, AButtonIsChosenAndClosesTheDialogUnlessItKeepsItOpen)
{
    FlowTest::Kit kit;
    ASSERT_TRUE(kit.Start({}));
    // Dialog ids carry the type in the high half and the request's place, counted from 1, in the
    // low half.
    const uint32_t type = static_cast<uint32_t>(g_XIDTypeNumbers.GAME_DIALOG) << 16;
    for (const uint32_t keepOpen : {0u, 1u})
    {
        SCOPED_TRACE(keepOpen);
        // Bit 8 of the last argument is the keep-open flag, so keepOpen 1 passes 0x100. Both
        // rounds expect place 1, which holds only because the requests are reset at the end of
        // each round.
        ASSERT_EQ(
            kit.flow.RequestDialog(0, "T.Title", "T.Body", "T.Yes", "T.No", "T.Maybe", 0, keepOpen << 8),
            type | 1);
        const struct
        {
            uint32_t field;
            const char* textId;
        } texts[] = {{218, "T.Title"}, {219, "T.Body"}, {220, "T.Yes"}, {221, "T.No"}, {222, "T.Maybe"}};
        // These requests have no set mark: they only read the texts, so the dialog is still open
        // for the press that follows.
        for (const auto& t : texts)
        {
            cNDS_FieldRequest request;
            request.m_InID = type | 1;
            EXPECT_EQ(Call(t.field, &request), 1u);
            EXPECT_STREQ(request.m_TextID.GetBuffer(), t.textId);
            EXPECT_STREQ(request.m_Text.GetBuffer(), " ");
            EXPECT_EQ(request.m_OutID, type | 1);
        }
        cNDS_FieldRequest chosen;
        chosen.m_InID = type | 1;
        chosen.m_bSet = 1;
        // Field 221 is the second button, so a dialog kept open records answer 2. Without the flag
        // the press closes the record, and both its use mark and its answer read 0.
        EXPECT_EQ(Call(221, &chosen), 1u);
        const cIP2_DialogRequest* record = kit.flow.GetDialogRequest(type | 1);
        EXPECT_EQ(record->inUse, keepOpen);
        EXPECT_EQ(record->answer, keepOpen != 0 ? 2u : 0u) << "a closed record is cleared";
        kit.flow.ResetDialogRequests();
    }
    // Two requests fill the first two places, so the next one gets id 3. Its button field still
    // answers 1, but it shows no text id and the press leaves the record in use.
    kit.flow.RequestDialog(0, "a", "b", "", "", "", 0, 0);
    kit.flow.RequestDialog(0, "a", "b", "", "", "", 0, 0);
    ASSERT_EQ(kit.flow.RequestDialog(0, "Third", "b", "Go", "", "", 0, 0), type | 3);
    cNDS_FieldRequest third;
    third.m_InID = type | 3;
    third.m_bSet = 1;
    EXPECT_EQ(Call(220, &third), 1u);
    EXPECT_STREQ(third.m_TextID.GetBuffer(), "");
    EXPECT_STREQ(third.m_Text.GetBuffer(), " ");
    EXPECT_EQ(kit.flow.GetDialogRequest(type | 3)->inUse, 1) << "not served, not closed";
}

// An answer releases the invite's input lock, clears a pending invite that holds its data and
// sets the answer as the invite's state.
TEST(InviteAnswerFieldsTest, AnAnswerClearsAPendingInviteAndSetsItsState)
{
    HuxPtr<NUI_Cache> cache = MakeCache();
    ASSERT_TRUE(cache);
    // The last row has a pending invite without data: the answer still sets the state and releases
    // the lock, but the invite stays pending.
    const struct
    {
        uint32_t field;
        bool data;
        Platform::InviteState state;
        bool stillPending;
    } cases[] = {
        {563, true, Platform::UIINVITE_PROCEEDFLAG_PROCEED, false},
        {564, true, Platform::UIINVITE_PROCEEDFLAG_CANCEL, false},
        {563, false, Platform::UIINVITE_PROCEEDFLAG_PROCEED, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.field);
        // The invite state outlives each round, so it goes back to not serviced before the pending
        // and data marks are set. The look below relies on that starting state.
        Platform::ResetInvite();
        Platform::SetInvitePending(true);
        Platform::SetInviteData(c.data);
        cache->InviteInputLock = 1;
        // Without a set mark the field answers 1 but must leave the state alone; the same field is
        // then pressed for real.
        cNDS_FieldRequest look;
        EXPECT_EQ(Call(c.field, &look), 1u);
        EXPECT_EQ(Platform::GetInviteState(), Platform::UIINVITE_PROCEEDFLAG_NOT_SERVICED)
            << "no set request";
        cNDS_FieldRequest answer;
        answer.m_bSet = 1;
        EXPECT_EQ(Call(c.field, &answer), 1u);
        EXPECT_EQ(cache->InviteInputLock, 0);
        EXPECT_EQ(Platform::IsInvitePending(), c.stillPending);
        EXPECT_EQ(Platform::GetInviteState(), c.state);
    }
    Platform::ResetInvite();
}

// The platform logs the invite's state when an answer changes it, and only then.
TEST(InviteAnswerFieldsTest, AChangedStateIsLoggedOnce)
{
    Platform::ResetInvite();
    // The capture begins after the reset, so a state change logged by the reset itself cannot be
    // counted.
    ErrorLogCapture log(g_GameUnitContext, "Skurls");
    cNDS_FieldRequest answer;
    answer.m_bSet = 1;
    EXPECT_EQ(Call(564, &answer), 1u);
    EXPECT_EQ(Call(564, &answer), 1u);
    const std::string line =
        "[Platform] Invite UI Exception State: UIINVITE_PROCEEDFLAG_NOT_SERVICED -> UIINVITE_PROCEEDFLAG_CANCEL";
    const std::string logged = log.Logged();
    // The second search starts just past the first match, so it finds any further state line,
    // whatever states that line names.
    const size_t at = logged.find(line);
    EXPECT_NE(at, std::string::npos) << logged;
    EXPECT_EQ(logged.find("Invite UI Exception State", at + line.size()), std::string::npos)
        << "the same answer again changes nothing: " << logged;
    Platform::ResetInvite();
}

// The online error dialog names the lost connection, the restricted account or, for any other
// reason and without a lobby, the generic failure.
TEST(OnlineErrorDialogTest, TheReasonPicksTheTitleAndBody)
{
    const struct
    {
        bool lobby;
        uint32_t reason;
        const char* title;
        const char* body;
    } cases[] = {
        {true, 3, "XPlatform.GamerOnlineConnectionLost.Title", "XPlatform.GamerOnlineConnectionLost.Body"},
        {true, 4, "XPlatform.RestrictedOnlineAccess.Title", "XPlatform.RestrictedOnlineAccess.Body"},
        {true, 10, "XPlatform.NetErrorHandling.Generic.Title", "XPlatform.NetErrorHandling.Generic.Body"},
        {true, 0, "XPlatform.NetErrorHandling.Generic.Title", "XPlatform.NetErrorHandling.Generic.Body"},
        {false, 3, "XPlatform.NetErrorHandling.Generic.Title", "XPlatform.NetErrorHandling.Generic.Body"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lobby << " " << c.reason);
        // The pointer lives for one round only, so each lobby is gone before the next row. The
        // last row, which needs no lobby at all, depends on this, and the assertion below checks
        // it.
        HuxPtr<CheckLobby> lobby;
        if (c.lobby)
        {
            lobby = HuxPtr<CheckLobby>(new CheckLobby);
            lobby->Publish();
            // Setting the error after publishing works because CheckLobby reads the member at each
            // call. In the row without a lobby the reason is stored nowhere.
            lobby->error = c.reason;
        }
        ASSERT_EQ(NetSetup::GetInstance() != nullptr, c.lobby);
        cNDS_FieldRequest title;
        // An arbitrary id, there to show that the title field passes it through to m_OutID.
        title.m_InID = 0x00070001u;
        EXPECT_EQ(Call(470, &title), 1u);
        EXPECT_STREQ(title.m_TextID.GetBuffer(), c.title);
        EXPECT_STREQ(title.m_Text.GetBuffer(), " ");
        EXPECT_EQ(title.m_OutID, 0x00070001u);
        cNDS_FieldRequest body;
        EXPECT_EQ(Call(471, &body), 1u);
        EXPECT_STREQ(body.m_TextID.GetBuffer(), c.body);
    }
}

namespace
{
class GameOptionsTest : public ::testing::Test, protected OptionsScreenKit
{
protected:
    // The save text is the baseline that the revert test returns to: level 2, rumble on and
    // sensitivity 4. A deferred apply is remembered outside the fixture, so it is dropped here, or
    // the first refresh of field 474 could finish another test's apply.
    void SetUp() override
    {
        OptionsScreenKit::SetUp("MainData = { MusicVolume = 1.0; SoundVolume = 1.0; NarrationVolume = 1.0; "
                                "GraphicsLevel = 2; RumbleOnOff = true; PadCameraSensitvity = 4; }");
        ResetOptionsApplyPending();
    }
    // Drops any apply still waiting while the kit's cache and scene are up, then takes the kit
    // down.
    void TearDown() override
    {
        ResetOptionsApplyPending();
        OptionsScreenKit::TearDown();
    }
    using Listed = ListedRows;
    // Runs a list field from a fresh request and collects its answer, its row ids and the selected
    // row. The selection is a position counted from 0, not an id's index, and is -1 when no row is
    // selected.
    static Listed List(uint32_t index)
    {
        return ListRows(cNDS_FieldRequest(), [index](cNDS_FieldRequest* request) { return Call(index, request); });
    }
};
} // namespace

// The lists select the row of the current state: on first for the switches (index 1) and for
// the subtitles (index 2); a row stores its index's state and takes the lock, any index.
TEST_F(GameOptionsTest, SwitchListsSelectTheCurrentStateAndRowsStoreTheirIndex)
{
    // The member pointer lets one loop drive four different flags. Subtitles count the other way
    // round: index 2 is on and index 1 is off.
    const struct
    {
        uint32_t list, row;
        uint8_t NUI_Cache::*flag;
        uint32_t onIndex, offIndex;
    } cases[] = {
        {482, 484, &NUI_Cache::PreOrderVehicles, 1, 2},
        {483, 485, &NUI_Cache::PreOrderWeapons, 1, 2},
        {486, 487, &NUI_Cache::Rumble, 1, 2},
        {543, 544, &NUI_Cache::Subtitles, 2, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.list);
        // The dot binds tighter than ->*, so this takes the flag's pointer from the case and then
        // applies it to the cache.
        cache.Get()->*c.flag = 1;
        Listed on = List(c.list);
        EXPECT_EQ(on.answer, 2u);
        EXPECT_EQ(on.rows, (std::vector<uint32_t>{Settings(c.onIndex), Settings(c.offIndex)}));
        // Each list puts its on row first, so on is position 0 even for the subtitles, where that
        // row's index is 2. Off is then position 1.
        EXPECT_EQ(on.selected, 0);

        cNDS_FieldRequest off = Request(Settings(c.offIndex), true);
        EXPECT_EQ(Call(c.row, &off), 1u);
        EXPECT_EQ(cache.Get()->*c.flag, 0);
        EXPECT_STREQ(off.m_TextID.GetBuffer(), "Gui.Common.Off");
        EXPECT_EQ(List(c.list).selected, 1);

        // The lock is let go first, so that finding it again below can only come from this press.
        scene.SetInterceptionTarget(0);
        cNDS_FieldRequest third = Request(Settings(3), true);
        third.m_TextID.Set("was");
        EXPECT_EQ(Call(c.row, &third), 1u);
        EXPECT_EQ(cache.Get()->*c.flag, 0) << "index 3 changes nothing";
        EXPECT_EQ(scene.GetInterceptionTarget(), lockGroup) << "but takes the lock";
        // The seed "was" is replaced in each case: the subtitles row names index 3 as off, and the
        // other rows clear the text id.
        EXPECT_STREQ(third.m_TextID.GetBuffer(), c.row == 544 ? "Gui.Common.Off" : "");

        // The flag is still 0 here, so the label follows the row's own index and not the current
        // state.
        cNDS_FieldRequest shownOn = Request(Settings(c.onIndex), false);
        EXPECT_EQ(Call(c.row, &shownOn), 1u);
        EXPECT_STREQ(shownOn.m_TextID.GetBuffer(), "Gui.Common.On");
        EXPECT_EQ(cache.Get()->*c.flag, 0) << "shown, not chosen";
    }
}

// The steppers stay inside 1 to 10 and show ten times the value; a saved value outside the
// range is shown and stepped from its nearest end.
TEST_F(GameOptionsTest, TheSensitivitySteppersStayInsideOneToTen)
{
    // The name of the pressed item gives the direction, in any case. From 2000, down starts at the
    // nearest end: 10 - 1 = 9, shown as 90. Up from 2000 stores 10. Down from 0 cannot go below 1,
    // so it stores nothing and 0 stays in the cache, while 1 is shown as 10.
    const struct
    {
        uint32_t start;
        const char* name;
        uint32_t stored;
        int32_t shown;
    } cases[] = {
        {1, "BTN_Down", 1, 10}, {10, "BTN_Up", 10, 100},   {4, "btn_DOWN", 3, 30},    {4, "BTN_UP", 5, 50},
        {4, "BTN_Side", 4, 40}, {2000, "BTN_Up", 10, 100}, {2000, "BTN_Down", 9, 90}, {0, "BTN_Down", 0, 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.name);
        cache->PadCameraSensitivity = c.start;
        cNDS_FieldRequest press = Request(0, true, c.name);
        EXPECT_EQ(Call(480, &press), 1u);
        EXPECT_EQ(cache->PadCameraSensitivity, c.stored);
        EXPECT_EQ(press.m_Value, c.shown);
        EXPECT_EQ(press.m_MaxValue, c.shown);
    }
    // A press that names no item still answers 1, and the stale value 7 is cleared to 0.
    cNDS_FieldRequest noItem;
    noItem.m_bSet = 1;
    noItem.m_Value = 7;
    EXPECT_EQ(Call(480, &noItem), 1u);
    EXPECT_EQ(noItem.m_Value, 0);
}

// Revert throws the working copy's changes away and applies the saved settings.
TEST_F(GameOptionsTest, RevertRestoresEverySwitchFromTheSaveAndAppliesIt)
{
    // The pads' manager must exist for the applied rumble option to have somewhere to arrive.
    HuxPtr<PadInteractionMan> pads = Make<PadInteractionMan>(CLSID_PadInteractionMan);
    ASSERT_TRUE(pads);
    // The copy is first filled from the save and then spoiled member by member, so each value
    // checked after the revert must have come from the save again.
    cache->LoadUserSettings(0);
    cache->Rumble = 0;
    cache->PadCameraSensitivity = 9;
    cache->GraphicsLevel = 0;
    pads->SetRumbleEnabled(false);
    scene.SetInterceptionTarget(lockGroup);
    cNDS_FieldRequest revert = Request(0, true);
    EXPECT_EQ(Call(531, &revert), 1u);
    EXPECT_EQ(cache->Rumble, 1);
    EXPECT_EQ(cache->PadCameraSensitivity, 4u);
    EXPECT_EQ(cache->GraphicsLevel, 2u);
    EXPECT_TRUE(pads->IsRumbleEnabled()) << "the applied rumble option reaches the pads";
    EXPECT_EQ(scene.GetInterceptionTarget(), 0u) << "the lock is let go";
    // The 9 is the value returned when no level is saved, so reading 2 shows that the saved level
    // is still there and that the spoiled 0 was not written.
    EXPECT_EQ(SaveData::GetGraphicsLevel(kGamer, 9), 2u) << "nothing written";

    // The opposite path: field 530 takes the changed copy to the pads and into the save, where 531
    // dropped it.
    cache->Rumble = 0;
    cNDS_FieldRequest confirm = Request(0, true);
    EXPECT_EQ(Call(530, &confirm), 1u);
    EXPECT_FALSE(pads->IsRumbleEnabled());
    // Starts as true, so a read that succeeded without writing the value would fail the check
    // below.
    bool rumble = true;
    EXPECT_EQ(SaveData::GetRumble(kGamer, &rumble), S_OK);
    EXPECT_FALSE(rumble);
}

// The level row keeps the level in the copy and writes it only while the save service is idle.
TEST_F(GameOptionsTest, TheGraphicsLevelIsSavedOnlyWhenTheSaveServiceIsIdle)
{
    SaveRequestCounter saves;
    cache->GraphicsLevel = 1;
    const Listed list = List(733);
    EXPECT_EQ(list.answer, 3u);
    EXPECT_EQ(list.rows, (std::vector<uint32_t>{Settings(1), Settings(2), Settings(3)}));
    // The level is the row's index less one: level 1 is Settings(2), which stands at position 1 of
    // the list.
    EXPECT_EQ(list.selected, 1);
    const char* const names[] = {"Gui.Common.Low", "Gui.Common.Medium", "Gui.Common.High"};
    for (uint32_t i = 1; i <= 3; ++i)
    {
        cNDS_FieldRequest shownRow = Request(Settings(i), false);
        EXPECT_EQ(Call(734, &shownRow), 1u);
        EXPECT_STREQ(shownRow.m_TextID.GetBuffer(), names[i - 1]);
    }
    saves.Count();
    // Index 1 stores level 0 in the copy and in the save. The fallback 9 keeps a missing entry
    // from passing as level 0.
    cNDS_FieldRequest low = Request(Settings(1), true);
    EXPECT_EQ(Call(734, &low), 1u);
    EXPECT_EQ(cache->GraphicsLevel, 0u);
    EXPECT_EQ(SaveData::GetGraphicsLevel(kGamer, 9), 0u);
    EXPECT_EQ(saves.Count(), 1u);

    // While the service is held, the press still answers 1 and changes the copy to level 1, but
    // the saved level stays at 0 from the press before.
    saves.Hold();
    cNDS_FieldRequest medium = Request(Settings(2), true);
    EXPECT_EQ(Call(734, &medium), 1u);
    EXPECT_EQ(cache->GraphicsLevel, 1u);
    EXPECT_EQ(SaveData::GetGraphicsLevel(kGamer, 9), 0u) << "busy: the copy only";
    saves.Release();
    // The count runs on from the first press, so 1 here means that the held press added nothing.
    EXPECT_EQ(saves.Count(), 1u) << "no save asked for while busy";
}

// A busy save service defers the apply: it answers 0 until idle, then stores once without a
// second request.
TEST_F(GameOptionsTest, ApplyWaitsForABusySaveAndThenStoresOnce)
{
    SaveRequestCounter saves;
    saves.Count();
    // Filling the copy from the save first makes the music volume the only difference: 1.0 saved
    // against 0.5 in the copy.
    cache->LoadUserSettings(0);
    cache->MusicVolume = 0.5f;
    saves.Hold();
    cNDS_FieldRequest apply = Request(0, true);
    // The press is remembered although it answers 0. The later requests carry no set mark and only
    // ask whether the waiting apply can finish.
    EXPECT_EQ(Call(474, &apply), 0u);
    cNDS_FieldRequest refresh = Request(0, false);
    EXPECT_EQ(Call(474, &refresh), 0u) << "still busy";
    // The old volume is still saved. The fallback of -1 could not be mistaken for either volume.
    EXPECT_EQ(SaveData::GetMusicVolume(kGamer, -1.0f), 1.0f);
    saves.Release();
    saves.Count();
    // The lock is put on just before the request that completes the apply, so its release must
    // come from that request.
    scene.SetInterceptionTarget(lockGroup);
    cNDS_FieldRequest idle = Request(0, false);
    EXPECT_EQ(Call(474, &idle), 1u);
    EXPECT_EQ(SaveData::GetMusicVolume(kGamer, -1.0f), 0.5f);
    EXPECT_EQ(scene.GetInterceptionTarget(), 0u);
    EXPECT_EQ(saves.Count(), 1u) << "one store";
    // Nothing is waiting any more, so a plain refresh answers 1 and stores nothing.
    cNDS_FieldRequest again = Request(0, false);
    EXPECT_EQ(Call(474, &again), 1u);
    EXPECT_EQ(saves.Count(), 1u) << "no second request";
}

// Each level reaches the running services from the one table the display settings use; the
// renderer's option follows the cache's and a change of it is marked.
TEST(GraphicsServicesTest, EachLevelReachesTheRunningServices)
{
    GameTestKit::StartedGame game;
    ASSERT_TRUE(game.Started());
    HuxPtr<NUI_Cache> cache = MakeCache();
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    TaskMan* tasks = TaskMan::GetInstance();
    ASSERT_TRUE(cache && renderer != nullptr && tasks != nullptr);
    WS_System* world = WS_System::GetInstance();
    // Creating the object also makes it the instance the apply looks up, which the assertion below
    // checks before any level is tried.
    HuxPtr<ParticleMan> library = HuxCreateObjectOf<ParticleMan>();
    ASSERT_TRUE(library);
    ASSERT_EQ(ParticleMan::GetInstance(), library.Get());
    // Levels 0 and 1 share their detail and particle values, so only the step to level 2 changes
    // those two.
    const struct
    {
        uint32_t level;
        bool highDetail;
        float particles;
    } cases[] = {{0, false, 0.3f}, {1, false, 0.3f}, {2, true, 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level);
        DisplayModeRecord mode;
        ASSERT_EQ(renderer->GetDisplayMode(&mode), S_OK);
        // The renderer's flag starts at 0 and the cache's option is 1 for level 1 only. That round
        // must therefore carry 0 over to 1 and mark the display changed, while the others find
        // both at 0 and leave the mark clear.
        mode.ModeFlagA = 0;
        renderer->SetDisplayMode(mode);
        cache->RenderOption = c.level == 1 ? 1 : 0;
        cache->DisplayChanged = 0;
        // Each service starts in a state the apply must change: the frame count from 0 to 1, the
        // pending mark from set to clear, and the world's detail from the opposite of what the
        // level expects.
        tasks->SetRenderFrames(0);
        game.app->GetSharedResources().MarkPending();
        if (world != nullptr)
            world->SetHighDetail(!c.highDetail);
        ApplyGraphicsToServices(c.level);
        ASSERT_EQ(renderer->GetDisplayMode(&mode), S_OK);
        EXPECT_EQ(mode.ModeFlagA, cache->RenderOption);
        EXPECT_EQ(cache->DisplayChanged, c.level == 1 ? 1 : 0);
        EXPECT_EQ(tasks->GetRenderFrames(), 1);
        EXPECT_FALSE(game.app->GetSharedResources().IsPending());
        // The world is checked only when it exists and is initialised; otherwise its detail is
        // left out of the test.
        if (world != nullptr && world->IsInitialised())
        {
            EXPECT_EQ(world->IsHighDetail(), c.highDetail);
        }
        if (const ParticleMan* particles = ParticleMan::GetInstance())
        {
            // Compared with the level table here and with a written number below, so both a
            // service that strays from the table and a changed table entry are caught.
            EXPECT_FLOAT_EQ(particles->GetDetailLevel(), FindGraphicsLevel(c.level)->particles);
        }
        EXPECT_FLOAT_EQ(library->GetDetailLevel(), c.particles);
        // The cache's own path must give the same particle density, so the two ways of applying a
        // level cannot drift apart unnoticed.
        EXPECT_TRUE(cache->ApplyGraphicsLevel(c.level));
        EXPECT_FLOAT_EQ(game.app->GetSettings().ParticleDensity, c.particles) << "the display settings agree";
    }
}

// An apply deferred by a busy save is the whole apply once the service is idle: the level
// reaches the running services as it does when the save service is idle at the press.
TEST(GraphicsServicesTest, ADeferredApplyAppliesTheLevelOnceIdle)
{
    GameTestKit::StartedGame game;
    ASSERT_TRUE(game.Started());
    HuxPtr<NUI_Cache> cache = MakeCache();
    TaskMan* tasks = TaskMan::GetInstance();
    // The library alone, not born: its detail level is all the apply reaches.
    HuxPtr<ParticleMan> library = HuxCreateObjectOf<ParticleMan>();
    ParticleMan* particles = ParticleMan::GetInstance();
    ASSERT_TRUE(cache && tasks != nullptr && library);
    ASSERT_EQ(particles, library.Get());
    // This test does not use the options fixture, so it drops a waiting apply itself, here and
    // again at its end.
    ResetOptionsApplyPending();
    SaveRequestCounter saves;
    saves.Count();
    // Level 2 asks for full particle detail. Starting the library at 0.3 and the frame count at 0
    // makes the later 1.0 and 1 visible as the work of the apply.
    cache->GraphicsLevel = 2;
    particles->SetDetailLevel(0.3f);
    tasks->SetRenderFrames(0);
    saves.Hold();
    cNDS_FieldRequest apply;
    apply.m_bSet = 1;
    EXPECT_EQ(Call(474, &apply), 0u);
    EXPECT_EQ(tasks->GetRenderFrames(), 0) << "nothing applied while busy";
    saves.Release();
    // No set mark here: the apply remembered from the held press is what runs, with the level
    // still in the cache.
    cNDS_FieldRequest refresh;
    EXPECT_EQ(Call(474, &refresh), 1u);
    EXPECT_FLOAT_EQ(particles->GetDetailLevel(), 1.0f);
    EXPECT_EQ(tasks->GetRenderFrames(), 1);
    ResetOptionsApplyPending();
}

// The seen marks act only on a set request: 553 and 554 mark the primary user's welcome, 710
// the Forts welcome.
TEST_F(GameOptionsTest, TheSeenMarksActOnlyWhenSet)
{
    for (const uint32_t field : {553u, 554u})
    {
        SCOPED_TRACE(field);
        // The save is emptied in each round, or the mark left by 553 would already be there when
        // 554 is looked at.
        ASSERT_EQ(SaveDataKit::ReadText(kGamer, "MainData = { }"), S_OK);
        cNDS_FieldRequest look = Request(0, false);
        EXPECT_EQ(Call(field, &look), 1u);
        EXPECT_FALSE(SaveData::HasSeenWelcomeDialog(kGamer)) << "shown, not pressed";
        cNDS_FieldRequest press = Request(0, true);
        EXPECT_EQ(Call(field, &press), 1u);
        EXPECT_TRUE(SaveData::HasSeenWelcomeDialog(kGamer));
    }
    // This system always answers the Forts welcome seen, so the save's own mark is read.
    const auto saved = []() { return std::string(static_cast<const char*>(SaveDataKit::WriteText(kGamer))); };
    // Emptied once more, so the Forts key can only appear in the written text through the press
    // below.
    ASSERT_EQ(SaveDataKit::ReadText(kGamer, "MainData = { }"), S_OK);
    cNDS_FieldRequest look = Request(0, false);
    EXPECT_EQ(Call(710, &look), 1u);
    EXPECT_EQ(saved().find("FortsWelcomeSeen"), std::string::npos) << saved();
    cNDS_FieldRequest press = Request(0, true);
    EXPECT_EQ(Call(710, &press), 1u);
    EXPECT_NE(saved().find("FortsWelcomeSeen = \"true\""), std::string::npos) << saved();
}

// A graphics row past the three levels names nothing and changes nothing; a saved level past
// them selects no row of the list.
TEST_F(GameOptionsTest, AGraphicsIndexPastTheLevelsChangesNothing)
{
    SaveRequestCounter saves;
    saves.Count();
    cache->GraphicsLevel = 1;
    // The levels use indices 1 to 3, so 4 is the first one past them. Unlike the switch rows, this
    // row leaves the seeded text id as it was.
    cNDS_FieldRequest past = Request(Settings(4), true);
    past.m_TextID.Set("was");
    EXPECT_EQ(Call(734, &past), 1u);
    EXPECT_STREQ(past.m_TextID.GetBuffer(), "was");
    EXPECT_EQ(cache->GraphicsLevel, 1u);
    EXPECT_EQ(saves.Count(), 0u);
    // The list still offers its three rows for level 7; only the selection is missing, reported as
    // -1.
    cache->GraphicsLevel = 7;
    const Listed list = List(733);
    EXPECT_EQ(list.answer, 3u);
    EXPECT_EQ(list.selected, -1);
}

// Quitting asks the application to end, only on a set request.
TEST(QuitFieldTest, ASetRequestAsksTheApplicationToQuit)
{
    // The first press comes before any game is started: with nothing to quit, the field still
    // answers 1.
    cNDS_FieldRequest none;
    none.m_bSet = 1;
    EXPECT_EQ(Call(362, &none), 1u) << "no application";
    GameTestKit::StartedGame game;
    ASSERT_TRUE(game.Started());
    // The look must come before the press, because it checks that the quit mark is still clear.
    cNDS_FieldRequest look;
    EXPECT_EQ(Call(362, &look), 1u);
    EXPECT_FALSE(game.app->IsQuitRequested());
    cNDS_FieldRequest press;
    press.m_bSet = 1;
    EXPECT_EQ(Call(362, &press), 1u);
    EXPECT_TRUE(game.app->IsQuitRequested());
}

// Without the services they read, the fields answer as they are told to and show their
// placeholders: no cache or save service refuses the apply, no profile service leaves the
// message and user id empty.
TEST(MissingServicesTest, EachFieldAnswersWithoutItsService)
{
    // A cache or profile manager left over from another test would quietly turn these cases into
    // ordinary ones, so the test stops here if either exists.
    ASSERT_EQ(NUI_Cache::GetInstance(), nullptr);
    ASSERT_EQ(ProfileMan::GetInstance(), nullptr);
    ResetOptionsApplyPending();
    // An expected "-" means that the field left the seeded text alone; a space means that it wrote
    // its own placeholder. The graphics row answers 1 to a press even without a cache, while the
    // apply answers 0 with and without the set mark.
    const struct
    {
        uint32_t field;
        bool set;
        uint32_t answer;
        const char* text;
    } cases[] = {
        {474, true, 0, "-"},  {474, false, 0, "-"}, {480, false, 0, "-"}, {533, false, 1, "-"},
        {559, false, 1, "-"}, {567, false, 1, " "}, {493, false, 0, " "}, {734, true, 1, "-"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.set);
        cNDS_FieldRequest request;
        request.m_Text.Set("-");
        request.m_Value = 7;
        // Only field 734 needs a row id, here the second level's; the others are asked with id 0.
        request.m_InID = c.field == 734 ? Settings(2) : 0;
        request.m_bSet = c.set;
        EXPECT_EQ(Call(c.field, &request), c.answer);
        EXPECT_STREQ(request.m_Text.GetBuffer(), c.text);
    }
    cNDS_FieldRequest volume;
    volume.m_bSet = 0;
    // The volume fields have their own registration, so Call, which searches the options fields
    // only, cannot reach 371.
    EXPECT_EQ(CallField(&RegisterVolumeFields, 371, &volume), 0u) << "no cache";
}
