/*
 * Feeds the shared text-entry request with one callback set at a time and acts on the name it
 * brings back. An install call puts a check, confirm and cancel into the request; the check judges
 * the typed text, and the confirm reads EnteredText, tests it again and hands it on to the edited
 * team or the team list. A nonzero answer from a confirm or cancel makes the caller clear the
 * whole request, so the confirms copy the text into a string of their own first.
 */
#include "Skurls/DataFields/TeamNameKeyboard.h"

#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/DataFields/TextEntryFields.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Screens/NameDialogs.h"

namespace
{
// Another of the primary user's teams than the edited one shows the name.
bool IsUsedByAnother(const UserTeamMan& teams, const NUI_Cache* cache, const char* name)
{
    // Retyping the edited team's own name finds that same team, so the display names match and the
    // name stays free. With no cache there is nothing to compare with, and a team found counts as
    // another.
    const UserTeam* found = teams.FindTeam(UserMan::GetPrimaryUser(), name);
    return found != nullptr &&
           (cache == nullptr || found->GetDisplayTeamName() != cache->EditedTeam.GetDisplayTeamName());
}

} // namespace

void TeamNameKeyboard::InstallNewTeam()
{
    TextEntryFields::GetRequest().Install(kTeamTitle, &TeamNameNew_Confirm, &TeamNameNew_Cancel,
                                          &TeamNameNew_Check);
}

void TeamNameKeyboard::InstallRenameTeam()
{
    TextEntryFields::GetRequest().Install(kTeamTitle, &TeamNameRename_Confirm, &TeamNameRename_Cancel,
                                          &TeamNameRename_Check);
}

void TeamNameKeyboard::InstallSkurlName()
{
    TextEntryFields::GetRequest().Install(kSkurlTitle, &SkurlName_Confirm, &SkurlName_Cancel,
                                          &SkurlName_Check);
}

// ---- a new team ----

uint32_t TeamNameNew_Check(const char* text)
{
    const UserTeamMan* teams = UserTeamMan::GetInstance();
    // A missing team manager is refused with the invalid-name body too, so the calls below can
    // rely on the pointer.
    if (TextEntryFields::IsEmpty(text) || teams == nullptr)
        return TextEntryFields::ShowBody(TeamNameKeyboard::kInvalidTeamBody, 0);
    // The team list itself takes any number: the limit is asked here.
    if (!teams->CanAddTeam(UserMan::GetPrimaryUser()))
        return TextEntryFields::ShowBody(TeamNameKeyboard::kNoRoomBody, 0);
    if (!UserTeamMan::IsValidTeamName(text))
        return TextEntryFields::ShowBody(TeamNameKeyboard::kInvalidTeamBody, 0);
    if (teams->HasTeam(UserMan::GetPrimaryUser(), text))
        return TextEntryFields::ShowBody(TeamNameKeyboard::kUsedBody, 0);
    return 1;
}

uint32_t TeamNameNew_Confirm(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    NUI_Cache* cache = NUI_Cache::GetInstance();
    UserTeamMan* teams = UserTeamMan::GetInstance();
    if (cache == nullptr || teams == nullptr)
        return 1;
    const uint32_t user = UserMan::GetPrimaryUser();
    cache->PendingName = TextEntryFields::GetRequest().EnteredText;
    const XString name = cache->PendingName;
    // The tests of the check are repeated because nothing here proves that it ran or that the team
    // list is still the same.
    if (name.IsEmpty() || !teams->CanAddTeam(user) || !UserTeamMan::IsValidTeamName(name) ||
        teams->HasTeam(user, name))
        return 1;
    // The team being edited is committed first; the new team's save writes both.
    cache->SaveEditedTeam(false);
    // The edits have just gone to the save, so the mark is dropped before AddTeam is handed the
    // cache.
    cache->EditedTeam.SetChanged(false);
    NameDialogs::AddTeam(*cache, *teams, user, name);
    cache->PendingName = "";
    return 1;
}

uint32_t TeamNameNew_Cancel(cNDS_FieldRequest*)
{
    return 1;
}

// ---- the edited team's new name ----

uint32_t TeamNameRename_Check(const char* text)
{
    const UserTeamMan* teams = UserTeamMan::GetInstance();
    // Without a team manager only empty text is refused here; the confirm still turns such a
    // rename down.
    if (TextEntryFields::IsEmpty(text) || (teams != nullptr && !UserTeamMan::IsValidTeamName(text)))
        return TextEntryFields::ShowBody(TeamNameKeyboard::kInvalidTeamBody, 0);
    if (teams != nullptr && IsUsedByAnother(*teams, NUI_Cache::GetInstance(), text))
        return TextEntryFields::ShowBody(TeamNameKeyboard::kUsedBody, 0);
    return 1;
}

uint32_t TeamNameRename_Confirm(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    NUI_Cache* cache = NUI_Cache::GetInstance();
    UserTeamMan* teams = UserTeamMan::GetInstance();
    const XString name = TextEntryFields::GetRequest().EnteredText;
    // The null tests come first because IsUsedByAnother is handed the manager by reference.
    if (cache == nullptr || teams == nullptr || name.IsEmpty() || !UserTeamMan::IsValidTeamName(name) ||
        IsUsedByAnother(*teams, cache, name))
        return 1;
    NameDialogs::RenameEditedTeam(*cache, *teams, UserMan::GetPrimaryUser(), name);
    return 1;
}

uint32_t TeamNameRename_Cancel(cNDS_FieldRequest*)
{
    return 1;
}

// ---- one creature's name ----

uint32_t SkurlName_Check(const char* text)
{
    // Creature names follow the team-name rule, but no search for duplicates is made, so two
    // creatures may share a name.
    if (TextEntryFields::IsEmpty(text) ||
        (UserTeamMan::GetInstance() != nullptr && !UserTeamMan::IsValidTeamName(text)))
        return TextEntryFields::ShowBody(TeamNameKeyboard::kInvalidSkurlBody, 0);
    return 1;
}

uint32_t SkurlName_Confirm(cNDS_FieldRequest*)
{
    const XString name = TextEntryFields::GetRequest().EnteredText;
    NUI_Cache* cache = NUI_Cache::GetInstance();
    // Running the check again also sets the body text on a refusal, and the 0 leaves the request
    // uncleared for another try.
    if (SkurlName_Check(name) == 0 || cache == nullptr)
        return 0;
    // An index a stale cache holds names no creature: the team has four.
    const int32_t skurl = cache->EditedSkurlIndex;
    // Tested while still signed: -1 cast to unsigned would become 4294967295, and 4 is already one
    // past the last creature.
    if (skurl < 0 || skurl >= static_cast<int32_t>(UserTeam::kSkurlNameCount))
        return 0;
    const uint32_t i = static_cast<uint32_t>(skurl);
    // A verified name belongs to the name it verified.
    cache->EditedTeam.SetVerifiedSkurlName(i, XString());
    // Only the cache's edited team is changed; this confirm does not save it.
    cache->EditedTeam.SetSkurlName(i, name);
    cache->EditedTeam.SetSkurlNoUGCName(i, NameDialogs::RestrictedSkurlName(name));
    return 1;
}

uint32_t SkurlName_Cancel(cNDS_FieldRequest*)
{
    return 1;
}
