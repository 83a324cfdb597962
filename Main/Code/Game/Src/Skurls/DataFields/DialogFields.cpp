/*
 * Answers fields for the pop-up dialogs, the online error messages, the match counts, invitations
 * and a few lines of menu text. Most callbacks follow one path: reject a null request with 0, call
 * CopyContext, look up the service they need, then write a text id, a text or a value into the
 * request. The state belongs to those services and to the flow system's dialog records; nothing is
 * kept here between calls. Error fields turn a numeric reason into a text id through ShowReason
 * and one of two tables. Fields that act, such as a dialog button or an invitation answer, do so
 * only on a set request.
 */
#include "Skurls/DataFields/DialogFields.h"

#include <cctype>
#include <cstdio>

#include "Skurls/App/BuildInfo.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/PlayerProfile.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Profile/SaveData.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
constexpr uint32_t kNone = NetSetup::kError_None;
constexpr uint32_t kOffline = NetSetup::kError_Offline;
constexpr uint32_t kNoPermission = NetSetup::kError_NoPermission;

// One row of a reason table: the numeric code and the id of the text that explains it.
struct ReasonText
{
    uint32_t reason;
    const char* textId;
};
// Serves the own profile, a looked-up profile and the combined online message. Reason 12 borrows
// the leaderboard's text.
constexpr ReasonText kProfileTexts[] = {
    {3, "Gui.PlayerProfile.Offline"},
    {4, "Gui.PlayerProfile.NoPermission"},
    {10, "Gui.PlayerProfile.SignedOut"},
    {11, "Gui.PlayerProfile.NoAccount"},
    {12, "Gui.Leaderboard.Patch"},
    {13, "Gui.PlayerProfile.NotOnServer"},
    {14, "Gui.PlayerProfile.URLUnreachable"},
};
// Has no rows for 13 and 14, so a leaderboard error with one of those codes gives the missing-code
// line.
constexpr ReasonText kLeaderboardTexts[] = {
    {3, "Gui.Leaderboard.Offline"},    {4, "Gui.Leaderboard.NoPermission"},
    {10, "Gui.Leaderboard.SignedOut"}, {11, "Gui.Leaderboard.NoOnlineAccount"},
    {12, "Gui.Leaderboard.Patch"},
};
// These two codes let LookedUpProfileErrorField report a profile that never became available.
constexpr uint32_t kPlayerNotFound = 13;
constexpr uint32_t kUrlUnavailable = 14;

// No reason shows nothing, a listed one its text, any other the missing-code line over the
// item's own text id.
template <size_t N>
uint32_t ShowReason(cNDS_FieldRequest& request, uint32_t reason, const ReasonText (&table)[N])
{
    if (reason == kNone)
    {
        request.m_TextID.Set("");
        BlankText(request);
        return 1;
    }
    // The first row with the reason wins. Reason 11 from a leaderboard passes three rows and stops
    // at the fourth; a code without a row runs out of the loop to the line below it.
    for (const ReasonText& row : table)
        if (row.reason == reason)
        {
            request.m_TextID.Set(row.textId);
            SetText(request, "");
            return 1;
        }
    SetText(request, " ** Missing error code ** ");
    return 1;
}

const PlayerProfile* OwnProfile(const ProfileMan& profiles)
{
    return profiles.GetOwnProfile();
}

// The record of the request's context when it names one of the two dialogs the fields serve.
cIP2_DialogRequest* ContextDialog(const cNDS_FieldRequest& request)
{
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    const uint32_t type = static_cast<uint32_t>(g_XIDTypeNumbers.GAME_DIALOG) << 16;
    // The whole id is compared, type in the upper 16 bits and index in the lower, so another type
    // with index 1 or 2 does not match. GetDialogRequest may still find no record, and the caller
    // tests for that.
    if (flow == nullptr || (request.m_InID != (type | 1u) && request.m_InID != (type | 2u)))
        return nullptr;
    return flow->GetDialogRequest(request.m_InID);
}

// The order matters: DialogText gets a button's index by subtracting kButton1, so the three
// buttons must stay together and in sequence.
enum class DialogPart
{
    kTitle,
    kBody,
    kButton1,
    kButton2,
    kButton3
};

uint32_t DialogText(cNDS_FieldRequest* request, DialogPart part)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    // Blanked before the lookup, so a field whose dialog is gone shows no old text and still
    // answers 1.
    BlankText(*request);
    cIP2_DialogRequest* dialog = ContextDialog(*request);
    if (dialog == nullptr)
        return 1;
    request->m_OutID = dialog->id;
    if (part == DialogPart::kTitle)
    {
        request->m_TextID.Set(dialog->title.c_str());
        return 1;
    }
    if (part == DialogPart::kBody)
    {
        request->m_TextID.Set(dialog->message.c_str());
        return 1;
    }
    // For kButton2 this is 3 - 2 = 1, which picks labels[1] and options[1]. Title and body have
    // returned by now, so the subtraction cannot go below zero.
    const uint32_t button = static_cast<uint32_t>(part) - static_cast<uint32_t>(DialogPart::kButton1);
    request->m_TextID.Set(dialog->labels[button].c_str());
    if (request->m_bSet)
    {
        // Answers count from 1, so the second button stores 2. The answer is stored before the
        // dialog is closed, and the record is not used after that call.
        dialog->answer = button + 1;
        // A button whose option is not 0 records its answer but leaves the dialog open. The flow
        // system is known to exist here, because ContextDialog found the record through it.
        if (dialog->options[button] == 0)
            cIP2_RFlowSystem::GetInstance()->CloseDialog(dialog->id);
    }
    return 1;
}

// The three texts must come in the order offline, no permission, anything else. Having no error at
// all, or no lobby, also gives the third text.
uint32_t OnlineErrorText(cNDS_FieldRequest* request, const char* const (&texts)[3])
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    BlankText(*request);
    const NetSetup* lobby = NetSetup::GetInstance();
    const uint32_t reason = lobby != nullptr ? lobby->GetLastError() : kNone;
    request->m_TextID.Set(reason == kOffline ? texts[0] : reason == kNoPermission ? texts[1] : texts[2]);
    return 1;
}

uint32_t OnlineMatches(cNDS_FieldRequest* request, bool ranked)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const ProfileMan* profiles = ProfileMan::GetInstance();
    // Until the statistics arrive the answer is 0 with a blank text, which keeps "not known yet"
    // apart from a real count of 0.
    if (profiles == nullptr || !profiles->AreStatsReceived())
    {
        BlankText(*request);
        request->m_Value = 0;
        return 0;
    }
    // A flagged gamer gets a dash and -1 as both value and maximum, with the answer 1, so no count
    // is shown for them.
    if (profiles->HasFlaggedGamer())
    {
        SetText(*request, "-");
        request->m_Value = request->m_MaxValue = -1;
        return 1;
    }
    const uint32_t count = ranked ? profiles->GetOnlineRankedMatches() : profiles->GetOnlineUnrankedMatches();
    request->m_Value = static_cast<int32_t>(count);
    // Sixteen bytes are enough: a 32-bit number takes at most 11 characters with its sign, plus
    // the end mark.
    char text[16];
    std::snprintf(text, sizeof(text), "%d", request->m_Value);
    SetText(*request, text);
    return 1;
}

uint32_t InviteAnswer(cNDS_FieldRequest* request, Platform::InviteState answer)
{
    if (request == nullptr)
        return 0;
    // Without a press nothing is touched, so drawing the dialog cannot answer the invitation.
    if (!request->m_bSet)
        return 1;
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->SetInviteInputLock(0, true);
    if (Platform::IsInvitePending() && Platform::HasInviteData())
        Platform::ClearPendingInvite();
    // Proceed and cancel take the same steps and differ only in this flag. It is written last, so
    // it holds this answer whatever the clearing above does to it.
    Platform::SetInviteProceedFlag(answer);
    return 1;
}
} // namespace

uint32_t DialogTitleField(cNDS_FieldRequest* request)
{
    return DialogText(request, DialogPart::kTitle);
}

uint32_t DialogBodyField(cNDS_FieldRequest* request)
{
    return DialogText(request, DialogPart::kBody);
}

uint32_t DialogButton1Field(cNDS_FieldRequest* request)
{
    return DialogText(request, DialogPart::kButton1);
}

uint32_t DialogButton2Field(cNDS_FieldRequest* request)
{
    return DialogText(request, DialogPart::kButton2);
}

uint32_t DialogButton3Field(cNDS_FieldRequest* request)
{
    return DialogText(request, DialogPart::kButton3);
}

uint32_t QuitGameField(cNDS_FieldRequest* request)
{
    return ActOnSet(request,
                    [](cNDS_FieldRequest&)
                    {
                        // Without a game instance the request to quit is dropped.
                        if (GameApp* app = GameApp::GetGameInstance())
                            app->RequestQuit();
                    });
}

uint32_t OnlineErrorTitleField(cNDS_FieldRequest* request)
{
    // The order is the one OnlineErrorText picks by; the body texts below follow it too, so title
    // and body describe the same error.
    static const char* const kTitles[3] = {"XPlatform.GamerOnlineConnectionLost.Title",
                                           "XPlatform.RestrictedOnlineAccess.Title",
                                           "XPlatform.NetErrorHandling.Generic.Title"};
    return OnlineErrorText(request, kTitles);
}

uint32_t OnlineErrorBodyField(cNDS_FieldRequest* request)
{
    static const char* const kBodies[3] = {"XPlatform.GamerOnlineConnectionLost.Body",
                                           "XPlatform.RestrictedOnlineAccess.Body",
                                           "XPlatform.NetErrorHandling.Generic.Body"};
    return OnlineErrorText(request, kBodies);
}

uint32_t OnlineRankedMatchesField(cNDS_FieldRequest* request)
{
    return OnlineMatches(request, true);
}

uint32_t OnlineUnrankedMatchesField(cNDS_FieldRequest* request)
{
    return OnlineMatches(request, false);
}

uint32_t LeaderboardErrorField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    request->m_Value = 0;
    const NetLeaderboards* boards = NetLeaderboards::GetInstance();
    // A missing leaderboard service counts as no error and clears the text.
    return ShowReason(*request, boards != nullptr ? boards->GetLastError() : kNone, kLeaderboardTexts);
}

uint32_t OwnProfileErrorField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    request->m_Value = 0;
    const ProfileMan* profiles = ProfileMan::GetInstance();
    if (profiles == nullptr)
        return 1;
    const PlayerProfile* own = OwnProfile(*profiles);
    // The login error is used only when there is no own profile. An own profile without an error
    // shows nothing, even if the login reports one; OnlineErrorMessageField, by contrast, goes on
    // to the login.
    return ShowReason(*request, own != nullptr ? own->GetErrorCode() : profiles->GetLoginError(),
                      kProfileTexts);
}

uint32_t LookedUpProfileErrorField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const uint32_t context = request->m_InID;
    const PlayerProfile* profile = nullptr;
    // Both halves must be set before an id is built. A context of 0x00120003 gives type 0x12 and
    // index 3; one with index 0 names no object.
    if ((context >> 16) != 0 && (context & 0xFFFFu) != 0)
    {
        const XID id(static_cast<uint16_t>(context >> 16), static_cast<uint16_t>(context & 0xFFFFu));
        // The cast relies on the type number passed here: it asks for the object as a user
        // profile, and null means there is none.
        profile = static_cast<const PlayerProfile*>(id.GetDataObject(g_XIDTypeNumbers.GAME_USER_PROFILE));
    }
    // A profile the server does not know never loads, but its failure is still the message.
    if (profile != nullptr && (profile->IsAvailable() || profile->GetErrorCode() == kPlayerNotFound ||
                               profile->GetErrorCode() == kUrlUnavailable))
        return ShowReason(*request, profile->GetErrorCode(), kProfileTexts);
    // A profile that is still unavailable with, say, code 3 ends here with a blank text and the
    // answer 0, although the table has a text for 3.
    request->m_Value = 0;
    BlankText(*request);
    return 0;
}

uint32_t OnlineErrorMessageField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    request->m_Value = 0;
    const ProfileMan* profiles = ProfileMan::GetInstance();
    if (profiles == nullptr)
        return 1;
    // The first failure found: the own profile's, the login's, the leaderboard's current then
    // previous one, and last the lobby's online check.
    const PlayerProfile* own = OwnProfile(*profiles);
    // Each later source is asked only while the reason is still none, so the order of these steps
    // is the order of priority.
    uint32_t reason = own != nullptr ? own->GetErrorCode() : kNone;
    if (reason == kNone)
        reason = profiles->GetLoginError();
    if (reason == kNone)
        if (const NetLeaderboards* boards = NetLeaderboards::GetInstance())
            reason = boards->GetLastError() != kNone ? boards->GetLastError() : boards->GetPreviousError();
    if (reason == kNone)
        if (const NetSetup* lobby = NetSetup::GetInstance())
        {
            // A check that has not finished counts as fine, so a started lobby shows no error
            // while it waits. A lobby that is not started always yields a reason.
            const bool checkFine = !lobby->IsOnlineCheckDone() || lobby->IsOnlineCheckPassed();
            if (!(checkFine && lobby->IsStarted()))
            {
                reason = lobby->GetOnlineCheckError();
                // The failed state must not end as "no error": if the check gives no code, offline
                // stands in for it.
                if (reason == kNone)
                    reason = kOffline;
            }
        }
    // The profile table is used whatever the source, so a leaderboard code 3 shows the profile's
    // offline text here and not the leaderboard's.
    return ShowReason(*request, reason, kProfileTexts);
}

uint32_t WelcomeSeenField(cNDS_FieldRequest* request)
{
    return ActOnSet(request,
                    [](cNDS_FieldRequest&) {
                        // The mark is stored for the primary user's gamer, whereas the forts
                        // welcome below passes no gamer.
                        SaveData::SetSeenWelcomeDialog(
                            UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamer());
                    });
}

uint32_t FortsWelcomeSeenField(cNDS_FieldRequest* request)
{
    return ActOnSet(request, [](cNDS_FieldRequest&) { SaveData::SetSeenFortsWelcome(true); });
}

uint32_t TopMenuTextField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    // Without an item the text is left as it was; an item without a scene gets an empty text id.
    if (request->m_pItem != nullptr)
    {
        const cIP2_2DScene* scene = request->m_pItem->GetScene();
        request->m_TextID.Set(scene != nullptr ? scene->GetTopMenuLegend() : "");
        BlankText(*request);
        request->m_bTextResolved = 0;
    }
    return 1;
}

uint32_t InviteProceedField(cNDS_FieldRequest* request)
{
    return InviteAnswer(request, Platform::UIINVITE_PROCEEDFLAG_PROCEED);
}

uint32_t InviteCancelField(cNDS_FieldRequest* request)
{
    return InviteAnswer(request, Platform::UIINVITE_PROCEEDFLAG_CANCEL);
}

// Reduces a server address to its lower-case host and appends the build. A web scheme followed by
// "Host/Path", with build 42, becomes "host", four spaces and "Build 42". A null address counts as
// empty and leaves only the suffix.
std::string ServerAndBuildText(const char* url, unsigned long build)
{
    std::string text = url != nullptr ? url : "";
    // Lower case comes first so that the scheme search below matches any spelling. The cast to
    // unsigned char is required, as tolower is undefined for negative values other than EOF.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The search starts again from the front after each removal, so repeated schemes go too, even
    // one formed by the removal itself. Each round shortens the text, so the loop ends.
    for (const char* scheme : {"https://", "http://"})
        for (size_t at = text.find(scheme); at != std::string::npos; at = text.find(scheme))
            text.erase(at, std::char_traits<char>::length(scheme));
    const size_t slash = text.find('/');
    // A slash in first place is left alone, since cutting there would remove the whole text.
    if (slash != std::string::npos && slash != 0)
        text.erase(slash);
    // The fixed part takes 10 characters and a 64-bit number at most 20, so with the end mark 31
    // of the 32 bytes are used.
    char suffix[32];
    std::snprintf(suffix, sizeof(suffix), "    Build %lu", build);
    return text + suffix;
}

uint32_t ServerAndBuildField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const NetServer* server = NetServer::GetInstance();
    const char* url = server != nullptr ? server->GetLoginServerUrl() : nullptr;
    // Without a login service there is no server to name.
    if (url == nullptr)
        BlankText(*request);
    else
        SetText(*request, ServerAndBuildText(url, static_cast<unsigned long>(GetBuildNumber())).c_str());
    request->m_bTextResolved = 0;
    return 1;
}

uint32_t OnlineUserIdField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const ProfileMan* profiles = ProfileMan::GetInstance();
    const PlayerProfile* own = profiles != nullptr ? OwnProfile(*profiles) : nullptr;
    if (own != nullptr)
    {
        // The largest 64-bit code has 20 digits, which fits with its end mark.
        char text[24];
        std::snprintf(text, sizeof(text), "%llu", static_cast<unsigned long long>(own->GetPlayerCode()));
        SetText(*request, text);
    }
    else
        BlankText(*request);
    // Set to 1 for the blank text as well, where ServerAndBuildField sets 0 in both of its cases.
    request->m_bTextResolved = 1;
    return 1;
}

uint32_t PassThroughField(cNDS_FieldRequest* request)
{
    // Copies the context and answers 1 without writing a text or a value of its own.
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    return 1;
}

uint32_t NothingField(cNDS_FieldRequest* request)
{
    // Answers 0 with or without a request, but still copies the context when there is one.
    if (request != nullptr)
        CopyContext(*request);
    return 0;
}
