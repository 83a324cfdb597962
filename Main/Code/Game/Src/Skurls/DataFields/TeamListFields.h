// The team editor's fields over whole teams, for the primary user: the team list, the team that
// plays, creating, naming, saving as, renaming, reverting and deleting the edited team (the
// front-end cache's working copy). Names follow the team list's one name rule and a user keeps
// at most 20 teams. Answers reach the screen as numbered events played on the bound item; the
// numbers per field are below. Team rows are user-team ids whose index is the list position + 1.
// Main thread; the fields hold no state of their own.
#pragma once

#include <cstdint>

#include "XBase/XString.h"
#include "ui/DataBinding/cNDS_CallbackData.h"

namespace TeamListFields
{
// The keyboard's limit: one below the 16 characters the name rule allows.
constexpr uint32_t kKeyboardLength = 15;

// The shared text entry asked for with the set of actions install puts in, its body empty and
// its box starting with initial.
void RequestTextEntry(void (*install)(), const XString& initial);

// New-team name buffer: shows it; a set (save service idle) creates a team from the item's
// text: 12 already owned or no room, 10 refused name, 9 created (the buffer emptied).
uint32_t NewTeamName(cNDS_FieldRequest* request);
// Every listed team as a row; the cursor on the edited team (its pending name while a rename
// waits). Answers the row count.
uint32_t TeamRows(cNDS_FieldRequest* request);
// A team row's name, making it the user's selected team at every get; a set first commits the
// edited team and takes the row's team (the default team past the list) as the edited one.
uint32_t CurrentTeamRow(cNDS_FieldRequest* request);
// A set deletes the edited team; the editor goes on with list team 0.
uint32_t DeleteTeam(cNDS_FieldRequest* request);
// The edited team's name for a keyboard; a set commits the edited team.
uint32_t CommitTeam(cNDS_FieldRequest* request);
// A team row's name (answers 0 for no team); a set selects it and saves while idle.
uint32_t PickTeamRow(cNDS_FieldRequest* request);
// A set opens the rename text entry. Answers 0.
uint32_t OpenRenameEntry(cNDS_FieldRequest* request);
// Passes the row id through.
uint32_t PassRow(cNDS_FieldRequest* request);
// A set from a keyboard button creates a team from its text: 9 refused name, 10 already owned
// or no room, 11 created. Nothing after a canceled keyboard.
uint32_t NewTeamFromKeyboard(cNDS_FieldRequest* request);
// A set releases the scene's modified lock and drops the edited team's changes.
uint32_t RevertTeam(cNDS_FieldRequest* request);
// A set from a keyboard button saves the edited team as its text: 11 refused (empty, breaking
// the rule, no room for a new team), 9 another team's name, 10 saved.
uint32_t SaveAsFromKeyboard(cNDS_FieldRequest* request);
// Sets from a text entry: save as (two ways of ending the lock) and rename; 10 refused name,
// 12 another team's name, 13 no room (save as; the entry is cleared), 9 done.
uint32_t SaveAsFromEntry(cNDS_FieldRequest* request);
uint32_t RenameFromEntry(cNDS_FieldRequest* request);
uint32_t SaveAsFromEntryEndingEdit(cNDS_FieldRequest* request);
// Answers 0.
uint32_t Unused(cNDS_FieldRequest* request);
// A set opens the new-team text entry. Answers 0.
uint32_t OpenNewTeamEntry(cNDS_FieldRequest* request);
// Every listed team as a row; the cursor on the user's selected team (row 0 without one).
uint32_t PlayingTeamRows(cNDS_FieldRequest* request);
} // namespace TeamListFields
