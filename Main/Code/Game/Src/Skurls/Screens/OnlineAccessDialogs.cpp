/*
 * Runs two dialogs as small state machines, each over its own static record, advanced by the
 * scene's update message. The access dialog asks the lobby for online access, then play access,
 * sends the team, creature and scheme names to the portal, and writes back replacements for the
 * names refused. The switch dialog only counts time and watches for a cancel. Both finish by
 * starting an event on the master item and then rest in a final state that releases the generator.
 * Enter looks up the items, Exit clears the record, and Reset sends the machine back to state 0.
 */
#include "Skurls/Screens/OnlineAccessDialogs.h"

#include <optional>
#include <string>
#include <vector>

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Creature/SkurlNameGenerator.h"
#include "Skurls/Gui/FrontEnd/FrontEndBytes.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Screens/FrontEndMarks.h"
#include "Skurls/Screens/SceneItemRef.h"
#include "Skurls/Screens/SearchDialogSteps.h"
#include "Skurls/Screens/TitleSceneSupport.h"
#include "host/DataPage.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

using namespace OnlineAccessDialogs;

namespace
{
constexpr uint32_t kMsg_Enter = 1;
constexpr uint32_t kMsg_Update = 2;
constexpr uint32_t kMsg_Exit = 3;
constexpr uint32_t kMsg_Reset = 4;
constexpr uint32_t kCreatureTexts = 4;
constexpr uint32_t kLobbyInvolvedBit = 1;

// One text sent for verification and where it came from. The verdict is applied only where
// the name still reads as sent: a team renamed, added or removed meanwhile keeps its name.
struct SentText
{
    enum Kind
    {
        kTeamName,
        kCreatureName,
        kSchemeName,
    } kind = kTeamName;
    // For a team or creature name this is the team's index, for a scheme name its place in the
    // scheme list; creature is used for creature names only.
    uint32_t owner = 0;
    uint32_t creature = 0;
    std::string text;
};

// The texts are held twice, in the same order: textList holds the pages for the portal, sent
// remembers where each came from, so answer n belongs to sent[n].
struct DialogRecord
{
    cIP2_2DP* root = nullptr;
    cIP2_2DScene* scene = nullptr;
    SceneItemRef master, cancel;
    uint32_t state = 0;
    uint32_t subCode = 0;
    float startTime = 0.0f;
    HuxPlatform::DataPage request;
    std::vector<HuxPlatform::DataPage> textList;
    HuxPlatform::Gopher answer;
    std::vector<SentText> sent;
};

// Static storage matters here: SendRequest is handed the address of the record's answer, which is
// read in later updates.
DialogRecord s_access;
DialogRecord s_switch;

// Sets only the scene and its items. The state, sub-code and start time are left as they are, so a
// fresh start relies on Exit or Reset having put the state back to 0.
void Enter(DialogRecord& record, cIP2_2DP* root)
{
    record.root = root;
    record.scene = root != nullptr ? root->GetScene() : nullptr;
    record.master.Find(record.scene, "MNU_Master");
    record.cancel.Find(record.scene, "BTN_Cancel");
    TitleSceneSupport::ClearLastInput();
}

void StartEvent(DialogRecord& record, int32_t event)
{
    TitleSceneSupport::StartEvent(record.master.Get(), event);
}

// The final state of both dialogs: the generator runs again, and the cancelled event is
// started whenever the flow can take it.
void FinalStep(DialogRecord& record)
{
    SearchDialogSteps::HoldGenerator(false);
    if (!cIP2_RFlowSystem::IsRunningFlowBusy())
        StartEvent(record, kEvent_Cancelled);
}

// Measured from state 0, which is the only place that sets startTime; retries do not restart the
// clock.
float Elapsed(const DialogRecord& record)
{
    return SearchDialogSteps::Now() - record.startTime;
}

HuxPlatform::Gamer PrimaryGamer()
{
    return UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle();
}

// ---- the verification ----
void AddText(DialogRecord& record, SentText::Kind kind, uint32_t owner, uint32_t creature, const char* text)
{
    // One page and one sent entry are added per call, which keeps the two lists the same length. A
    // null text is remembered as an empty string, since a std::string cannot be built from null.
    HuxPlatform::DataPage item = Platform::GetMatron().CreatePage("TextVerify");
    item.SetString("Text", text);
    record.textList.push_back(item);
    record.sent.push_back({kind, owner, creature, text != nullptr ? text : ""});
}

// Queues each team's name followed by its four creature names, then the scheme names. With 2 teams
// and 3 schemes that is 2 * 5 + 3 = 13 texts, and text 7 is creature 1 of team 1. A null team is
// skipped, so a text's owner must be read from its sent entry and not worked out from its
// position.
void SendVerification(DialogRecord& record)
{
    record.request = Platform::GetMatron().CreatePage("PortalTextVerify");
    // A Reset does not empty these lists, so a second run would otherwise append to the texts of
    // the first and the answer count would no longer fit.
    record.textList.clear();
    record.sent.clear();
    if (const UserTeamMan* teams = UserTeamMan::GetInstance())
    {
        for (uint32_t t = 0; t < teams->GetNumTeams(); ++t)
        {
            const UserTeam* team = teams->GetTeam(t);
            if (team == nullptr)
                continue;
            // The display names are sent, and ApplyVerdicts compares against the display names
            // too; both sides must use the same form or no verdict would match.
            AddText(record, SentText::kTeamName, t, 0, team->GetDisplayTeamName());
            for (uint32_t i = 0; i < kCreatureTexts; ++i)
                AddText(record, SentText::kCreatureName, t, i, team->GetDisplaySkurlName(i));
        }
    }
    for (uint32_t s = 0; s < SchemeList::GetCount(); ++s)
    {
        XString name;
        SchemeList::GetDisplayName(s, &name);
        AddText(record, SentText::kSchemeName, s, 0, name);
    }
    record.request.SetPages("TextList", record.textList);
    Platform::GetPortal().SendRequest(record.request, &record.answer);
}

struct Verdict
{
    bool pass = false;
    bool restricted = false;
    std::string text;
};

// With allRestricted set the portal's own verdict is overridden: the text counts as refused and
// restricted even if it passed, so its name is replaced by a neutral one.
Verdict ReadVerdict(const HuxPlatform::DataPage& page, bool allRestricted)
{
    Verdict verdict;
    page.GetString("Text", &verdict.text);
    page.GetBool("Pass", &verdict.pass);
    page.GetBool("Restricted", &verdict.restricted);
    if (allRestricted)
    {
        verdict.pass = false;
        verdict.restricted = true;
    }
    return verdict;
}

// Whether the answer fits the texts sent; only then are names changed.
bool ApplyVerdicts(DialogRecord& record)
{
    const HuxPlatform::Gopher& answer = record.answer;
    // Verdicts are matched to texts by position alone, so a differing count makes the whole answer
    // unusable. The caller then ends in the failed event.
    if (answer.GetAnswerCount() != record.sent.size())
        return false;
    const bool allRestricted = NetSetup::PrimaryHidesUserNames();
    UserTeamMan* teams = UserTeamMan::GetInstance();
    // Each slot is filled the first time one of that team's names is refused, and later refusals
    // edit the same copy. Without a team manager there are no slots, so the owner check below
    // skips every team entry before teams is dereferenced.
    std::vector<std::optional<UserTeam>> copies(teams != nullptr ? teams->GetNumTeams() : 0);
    std::vector<bool> changed(copies.size(), false);
    for (uint32_t n = 0; n < record.sent.size(); ++n)
    {
        const SentText& sent = record.sent[n];
        const Verdict verdict = ReadVerdict(answer.GetAnswer(n), allRestricted);
        if (verdict.pass)
            continue;
        if (sent.kind == SentText::kSchemeName)
        {
            XString current;
            // The list may have become shorter since the texts were sent.
            if (sent.owner >= SchemeList::GetCount())
                continue;
            SchemeList::GetDisplayName(sent.owner, &current);
            if (sent.text != static_cast<const char*>(current))
                continue;
            // A restricted name becomes the translated "Gui.Custom" text; one merely refused takes
            // the text that came back in the verdict.
            SchemeList::RenameScheme(sent.owner, verdict.restricted ? Gui::Translate("Gui.Custom") : verdict.text.c_str());
            continue;
        }
        if (sent.owner >= copies.size())
            continue;
        if (!copies[sent.owner].has_value())
        {
            const UserTeam* team = teams->GetTeam(sent.owner);
            if (team == nullptr)
                continue;
            copies[sent.owner] = *team;
        }
        UserTeam& copy = *copies[sent.owner];
        const bool isTeam = sent.kind == SentText::kTeamName;
        // The copy is compared, not the stored team. That still works after an earlier
        // replacement, because each name of a team has its own entry in sent.
        const char* current = isTeam ? copy.GetDisplayTeamName() : copy.GetDisplaySkurlName(sent.creature);
        if (sent.text != current)
            continue;
        // Restricted team and creature names get a generated name, unlike schemes, which share one
        // fixed text.
        const XString replacement = verdict.restricted ? SkurlNameGenerator::GetRandomName() : XString(verdict.text.c_str());
        if (isTeam)
            copy.SetVerifiedTeamName(replacement);
        else
            copy.SetVerifiedSkurlName(sent.creature, replacement);
        changed[sent.owner] = true;
    }
    // Teams are written back once, after all verdicts are read, so a team with three refused names
    // gets one SetTeam call; untouched teams get none.
    for (uint32_t t = 0; t < copies.size(); ++t)
        if (changed[t])
            teams->SetTeam(t, *copies[t]);
    return true;
}

// ---- the online access dialog ----
void Fail(DialogRecord& record, uint32_t subCode)
{
    // State 7 turns the sub-code into an event. Lobby errors and the dialog's own sub-codes share
    // this field, and state 7 tells them apart by value.
    record.state = 7;
    record.subCode = subCode;
}

// Clearing the mark makes a repeated call do nothing. A cancel relies on this, as it calls here at
// once and again when state 7 runs.
void CancelInviteAcceptance(FrontEndMarks& marks)
{
    if (marks.InviteAcceptance == 0)
        return;
    Platform::CancelInviteAcceptance();
    marks.InviteAcceptance = 0;
}

// The usual path is 0, 1, 3, 2, 4, 5, 6, 8, 9; the state numbers do not follow the order of the
// steps. States 1 and 2 make a request, 3 and 4 wait for it to end, 6 waits for the portal, 7
// reports a failure and 8 a success.
void AccessUpdate(DialogRecord& record)
{
    FrontEndMarks& marks = FrontEndMarks::Get();
    NetSetup* lobby = NetSetup::GetInstance();
    // A cancel is accepted in every state. It moves the record to state 7 before the switch below,
    // so the cancelled event starts in this same update.
    if (SearchDialogSteps::IsCancelPressed(record.scene, record.cancel))
    {
        if (lobby != nullptr && lobby->IsActive())
            lobby->RequestCancel();
        CancelInviteAcceptance(marks);
        PrimaryGamer().ClearInvolved(kLobbyInvolvedBit);
        Fail(record, kSub_Cancelled);
    }
    TitleSceneSupport::ClearLastInput();
    switch (record.state)
    {
    case 0:
        record.startTime = SearchDialogSteps::Now();
        GameDebugPrint("+++ UICB_SND_State_Available\n");
        record.state = 1;
        return;
    // A request that is not accepted leaves the state alone, so it is made again on the next
    // update.
    case 1:
        if (lobby == nullptr)
            Fail(record, NetSetup::kError_ServiceFailure);
        else if (lobby->RequestOnlineAccess())
            record.state = 3;
        return;
    // Once the lobby is idle its last error decides. An error 0.3 s after the start goes back to
    // state 1 and asks again; at 0.5 s or later the same error fails the dialog.
    case 3:
        if (lobby == nullptr)
            Fail(record, NetSetup::kError_ServiceFailure);
        else if (lobby->IsActive())
            return;
        else if (const uint32_t error = lobby->GetLastError(); error == NetSetup::kError_None)
            record.state = 2;
        else if (Elapsed(record) < kRetrySeconds)
            record.state = 1;
        else
            Fail(record, error);
        return;
    case 2:
        if (lobby == nullptr)
            Fail(record, NetSetup::kError_ServiceFailure);
        else if (lobby->RequestPlayAccess(marks.LeaderboardAccess != 0))
            record.state = 4;
        return;
    // An error here is final, with no retry as in state 3. The leaderboard mark is kept on success
    // because state 5 still has to read it.
    case 4:
        if (lobby == nullptr)
        {
            Fail(record, NetSetup::kError_ServiceFailure);
            marks.LeaderboardAccess = 0;
        }
        else if (lobby->IsActive())
            return;
        else if (const uint32_t error = lobby->GetLastError(); error != NetSetup::kError_None)
        {
            Fail(record, error);
            marks.LeaderboardAccess = 0;
        }
        else
            record.state = 5;
        return;
    // Leaderboard access skips the verification. The mark is cleared only after it has chosen the
    // branch, so it serves a single run.
    case 5:
        if (marks.LeaderboardAccess != 0)
            record.state = 8;
        else
        {
            SendVerification(record);
            record.state = 6;
        }
        marks.LeaderboardAccess = 0;
        return;
    case 6:
        if (!record.answer.IsValid() || record.answer.GetResult() == HuxPlatform::kResult_Pending)
            return;
        // The order of the two tests matters: names are changed only when the request itself
        // succeeded.
        if (record.answer.GetResult() == HuxPlatform::kResult_Success && ApplyVerdicts(record))
            record.state = 8;
        else
            Fail(record, kSub_Failed);
        return;
    case 7:
        CancelInviteAcceptance(marks);
        if (record.subCode == kSub_Cancelled)
            StartEvent(record, kEvent_Cancelled);
        else
        {
            // Missing permission has its own event; every other lobby error and a failed
            // verification share the failed one.
            StartEvent(record, record.subCode == NetSetup::kError_NoPermission ? kEvent_NoPermission : kEvent_Failed);
            GetFrontEndBytes().leaderboardTime = 0;
        }
        record.state = 9;
        return;
    case 8:
        if (marks.WaitForInviteRequest != 0)
        {
            if (Platform::IsInviteRequestAnswered())
                return;
            marks.WaitForInviteRequest = 0;
        }
        // Success is held back until 0.5 s after the start, however quickly the services answered.
        if (Elapsed(record) < kRetrySeconds)
            return;
        // An accepted invite is advanced once. The state stays 8 with the wait mark set, so the
        // succeeded event can only start in a later update, when this mark is already 0.
        if (marks.InviteAcceptance != 0)
        {
            Platform::AdvanceInviteAcceptance();
            marks.InviteAcceptance = 0;
            marks.WaitForInviteRequest = 1;
            return;
        }
        StartEvent(record, kEvent_Succeeded);
        record.state = 9;
        return;
    case 9:
        FinalStep(record);
        return;
    default:
        return;
    }
}

// ---- the local-switch dialog ----
void SwitchUpdate(DialogRecord& record)
{
    // The cancelled event is started here directly, and state 6 then takes over; unlike the access
    // dialog there is no request to withdraw.
    if (SearchDialogSteps::IsCancelPressed(record.scene, record.cancel))
    {
        record.subCode = kSub_Cancelled;
        StartEvent(record, kEvent_Cancelled);
        record.state = 6;
        return;
    }
    TitleSceneSupport::ClearLastInput();
    switch (record.state)
    {
    case 0:
        record.startTime = SearchDialogSteps::Now();
        GameDebugPrint("+++ UICB_LNCD_State_SwitchToLocal\n");
        record.state = 1;
        return;
    // No success is looked for here: only a cancel, a reset or leaving the scene ends the wait
    // early. At exactly 35 s it still waits, as the limit must be exceeded.
    case 1:
        if (Elapsed(record) <= kSwitchSeconds)
            return;
        record.subCode = kSub_Failed;
        GameDebugPrint("+++ UICB_LNCD_State_Error\n");
        record.state = 4;
        // The error is shown in the same update the time runs out.
        [[fallthrough]];
    case 4:
        StartEvent(record, kEvent_Failed);
        record.state = 6;
        return;
    case 6:
        FinalStep(record);
        return;
    default:
        return;
    }
}

// Shared by both callbacks; access picks the update step and the extra cleanup on exit. Every
// message is answered with 1, known or not.
uint32_t Dialog(DialogRecord& record, cIP2_2DP* root, uint32_t message, bool access)
{
    switch (message)
    {
    case kMsg_Enter:
        Enter(record, root);
        if (!access)
            if (cIP2_2DP* cancel = record.cancel.Get())
                cancel->SetActive(false);
        return 1;
    case kMsg_Update:
        if (access)
            AccessUpdate(record);
        else
            SwitchUpdate(record);
        return 1;
    case kMsg_Exit:
        // The answer is released before the assignment below replaces it together with the rest of
        // the record.
        record.answer.Release();
        record = DialogRecord{};
        if (access)
        {
            FrontEndMarks& marks = FrontEndMarks::Get();
            // These marks belong to a single visit. The invite acceptance mark is not cleared
            // here; the update step does that when it cancels or advances the invite.
            marks.LeaderboardAccess = 0;
            marks.WaitForInviteRequest = 0;
            GetFrontEndBytes().resultsEntryAllowed = 1;
        }
        return 1;
    case kMsg_Reset:
        TitleSceneSupport::ClearLastInput();
        // Only the state goes back. The items stay found, state 0 takes a new start time, and the
        // old sub-code remains until the next failure overwrites it.
        record.state = 0;
        return 1;
    default:
        return 1;
    }
}
} // namespace

uint32_t UICallback_OnlineAccessDialog(cIP2_2DP* root, uint32_t message)
{
    return Dialog(s_access, root, message, true);
}

uint32_t UICallback_SwitchToLocalDialog(cIP2_2DP* root, uint32_t message)
{
    return Dialog(s_switch, root, message, false);
}

// A copy of the two numbers at the time of the call; both read 0 again once the scene has been
// left.
OnlineAccessDialogs::Status OnlineAccessDialogs::GetAccessStatus()
{
    return {s_access.state, s_access.subCode};
}

OnlineAccessDialogs::Status OnlineAccessDialogs::GetSwitchStatus()
{
    return {s_switch.state, s_switch.subCode};
}
