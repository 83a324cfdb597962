/*
 * Maps the team editor's field numbers to the functions that answer them and hands the whole table
 * to the shared registration in a single call. Row order is registration order, and the numbers
 * rise from 80 to 729 without a repeat.
 */
#include "Skurls/DataFields/TeamEditorFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/TeamListFields.h"
#include "Skurls/DataFields/TeamLookFields.h"

namespace
{
using namespace TeamListFields;
using namespace TeamLookFields;

// Both imported namespaces declare Unused, so rows 90, 91 and 648 must name theirs in full; the
// bare name would be ambiguous. A new field name found in both needs the same.
constexpr DataFieldRow kFields[] = {
    {80, &NewTeamName},
    {81, &TeamRows},
    {82, &CurrentTeamRow},
    {83, &HatRows},
    {84, &SpeechRows},
    {85, &DanceRows},
    {86, &FanfareRows},
    {87, &GravestoneRows},
    {88, &Hat},
    {89, &Speech},
    {90, &TeamLookFields::Unused},
    {91, &TeamLookFields::Unused},
    {92, &Dance},
    {93, &Fanfare},
    {94, &Gravestone},
    {291, &DeleteTeam},
    {312, &CommitTeam},
    {313, &CreatureRows},
    {314, &CreatureName},
    {318, &HatModel},
    {363, &DanceModel},
    {390, &PickTeamRow},
    {439, &OpenRenameEntry},
    {446, &RenameCreature},
    {448, &PassRow},
    {450, &NewTeamFromKeyboard},
    {495, &RevertTeam},
    {522, &SaveAsFromKeyboard},
    {641, &SaveAsFromEntry},
    {642, &RenameFromEntry},
    {643, &SaveAsFromEntryEndingEdit},
    {648, &TeamListFields::Unused},
    {689, &FortRows},
    {690, &FortExtraRows},
    {691, &Fort},
    {692, &FortExtra},
    {698, &FortPreview},
    {724, &OpenNewTeamEntry},
    {729, &PlayingTeamRows},
};
} // namespace

bool RegisterTeamEditorFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
