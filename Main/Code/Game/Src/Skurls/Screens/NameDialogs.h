// NameDialogs: the team editor's and the scheme editor's name dialogs (add a team or scheme,
// rename it, save it, save it on leaving with changes). Each dialog holds one text entry found by
// name; the name is checked as it is typed, a refusal plays the dialog's event for it (10 invalid,
// 11 in use, 12 no room) and an accepted name acts on the front-end cache's edited team or on the
// current scheme, for the primary user. The team-name keyboards share the team actions. The UI
// calls the eight dialog callbacks by id; main thread.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

class cIP2_2DP;
class NUI_Cache;
class UserTeamMan;

class NameDialogs
{
public:
    enum Subject : uint32_t
    {
        kSubject_Team,
        kSubject_Scheme,
    };
    // What the dialog does with an accepted name, and so how the name is checked.
    enum Mode : uint32_t
    {
        kMode_Add = 0,
        kMode_Save = 1,
        kMode_Rename = 2,
    };
    // The dialog item's events.
    static constexpr int32_t kEvent_Shown = 9;
    static constexpr int32_t kEvent_Invalid = 10;
    static constexpr int32_t kEvent_Used = 11;
    static constexpr int32_t kEvent_NoRoom = 12;
    static constexpr int32_t kEvent_Done = 13;
    // The lobby option the scheme dialogs reset: whether the lobby's scheme was changed there.
    static constexpr int32_t kLobbySchemeChangedOption = 47;
    static constexpr int32_t kLobbySchemeNameOption = 3;

    struct Dialog
    {
        uint32_t index; // the dialog's place among the dialog callbacks
        const char* entryName;
        Subject subject;
        Mode mode;
        uint32_t acceptAnswer; // what an accepted name answers
    };
    // The dialog of an index 2 to 9; null for any other.
    static const Dialog* FindDialog(uint32_t index);

    // The callback every name dialog runs: message 1 shows the dialog and fills its entry, 2
    // takes the entry's text (6 the sender's), 3 cancels (answers 1), 4 checks the sender's text
    // and shows only the events. 0 for any other message, for a refused name, and for every
    // message while the dialog, its text entry or (team dialogs) the front-end cache is missing.
    static uint32_t DialogCallback(const Dialog& dialog, cIP2_2DP* item, cIP2_2DP* sender, uint32_t message);

    // ---- the team actions, for the primary user ----
    // A copy of the edited team under the name, with four generated creature names, appended
    // and saved; it becomes the edited team. Posts the team-count progress event.
    static void AddTeam(NUI_Cache& cache, UserTeamMan& teams, uint32_t user, const XString& name);
    // The edited team kept under the name: its own name commits it in place; a new name makes
    // it a new unselected team of the user, appended, tallied and saved, the team under the old
    // name left as stored. Its changed mark is cleared either way.
    static void SaveEditedTeamAs(NUI_Cache& cache, UserTeamMan& teams, uint32_t user, const XString& name);
    // A team progress event (4 the team count less one, 5 a deleted team's place) for the
    // primary user's tallies; nothing without the tally service.
    static void PostTeamProgress(int32_t kind, int32_t value);
    // The edited team renamed and committed: its place in the user's list takes the new name.
    static void RenameEditedTeam(NUI_Cache& cache, UserTeamMan& teams, uint32_t user, const XString& name);
    // ---- the scheme actions on the current scheme, for a user ----
    // The current scheme under the name becomes a new user scheme, saved, and is taken again
    // from the list.
    static void AddScheme(uint32_t user, const XString& name);
    // The current scheme and its list entry take the name (and the user's remembered choice with
    // them), saved, and the scheme is taken again from the list. False, changing nothing, for a
    // built-in scheme or one not in the list, and while the user's schemes cannot be saved.
    static bool RenameScheme(uint32_t user, const XString& name);

    // The list entry the current scheme was copied from is built in (its name cannot change).
    static bool IsCurrentSchemeBuiltIn();
    // The current scheme saved for the user under the name: a new name makes it a new user
    // scheme, its own name overwrites its stored self (a built-in scheme keeps its entry); taken
    // again from the list, unchanged.
    static void SaveSchemeAs(uint32_t user, const XString& name);
    // The lobby after a scheme was named: while online, a listed scheme shows the custom-name
    // text until the online check passes its name; its options go into the lobby's current
    // table, unchanged. Nothing without a lobby.
    static void PublishNamedScheme();
    // The lobby after a save: each table whose chosen scheme is the current one takes its
    // options, unchanged. Nothing without a lobby.
    static void PublishSavedScheme();

    // The form shown where player-made text is restricted: a name the game gave itself, else a
    // freshly generated one.
    static XString RestrictedTeamName(const char* name);
    static XString RestrictedSkurlName(const char* name);
};

uint32_t TeamAddDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message);
uint32_t TeamRenameDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message);
uint32_t TeamSaveDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message);
uint32_t TeamSaveModifiedDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message);
uint32_t SchemeAddDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message);
uint32_t SchemeRenameDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message);
uint32_t SchemeSaveDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message);
uint32_t SchemeSaveModifiedDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message);
