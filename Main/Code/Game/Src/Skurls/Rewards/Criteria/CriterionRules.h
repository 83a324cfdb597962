// CriterionRules: the reads every catalogue criterion shares: typed event cells, team and
// creature indices checked against the fixed tables they address, the human and computer
// sides of the match description, and the team a gamer plays. An index outside its table
// reads as absent, so a class simply ignores the event.
#pragma once

#include <cstdint>

#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/Rewards/Criteria/CriteriaArg.h"
#include "XBase/XString.h"

namespace HuxScript
{
class Datum;
}

namespace CriterionRules
{
// The creature tables of a match: one entry per creature id 0..15.
constexpr uint32_t kSkurlSlots = 16;
// The vehicle pool: one mark per vehicle id 0..35.
constexpr uint32_t kVehicleSlots = 36;
// The equipment table: one mark per equipment index 0..77.
constexpr uint32_t kEquipSlots = 78;
constexpr uint32_t kEquipNothing = 50;
constexpr uint32_t kNone = 4294967295u;

// The cell's value when the cell is there and has the tag; null otherwise.
const int32_t* IntArg(const CriteriaArgList& arguments, uint32_t index);
const bool* BoolArg(const CriteriaArgList& arguments, uint32_t index);
const float* FloatArg(const CriteriaArgList& arguments, uint32_t index);
// An int cell holding a value 0..limit-1, written to out; false for anything else.
bool IndexArg(const CriteriaArgList& arguments, uint32_t index, uint32_t limit, uint32_t* out);

// Events 2, 3, 4 and 6, and the three end events among them that are not a start.
bool IsResetEvent(int32_t eventType);
bool IsEndEvent(int32_t eventType);

// A team index the match description holds (below 4 and below its team count).
bool IsMatchTeam(int32_t team);
// The team cell names a team of the match that is (is not) computer-controlled.
bool IsHumanTeamArg(const CriteriaArgList& arguments, uint32_t index);
bool IsComputerTeamArg(const CriteriaArgList& arguments, uint32_t index);
bool IsHumanTeam(int32_t team);
// Both teams are of the match and lie in different alliances.
bool AreEnemies(int32_t a, int32_t b);
// The team is played by a local user of the criterion's gamer.
bool IsGamersTeam(int32_t team, const HuxPlatform::Gamer& gamer);
// The first team played by the gamer; previous when none is.
int32_t FindGamerTeam(const HuxPlatform::Gamer& gamer, int32_t previous);
// The first not computer-controlled team of the first all-human alliance; -1 when none.
int32_t FindFirstHumanTeam();
// The creatures of the computer-controlled teams, counted through the alliances.
uint32_t CountComputerSkurls();
// Each creature's health from the match description at its running index, for teams the
// filter accepts; entries past the 16 slots are left out.
void FillSkurlHealth(uint32_t* health, bool (*acceptTeam)(uint32_t team, const void* context),
                     const void* context);

// The definition's children of that name, in order, as texts (exactly or lower-cased alike).
uint32_t ReadNamedTexts(const HuxScript::Datum* definition, const char* name, bool ignoreCase, XString* out,
                        uint32_t capacity);
// The flag of a number key: set when the number read is not 0.
bool ReadFlag(const HuxScript::Datum* definition, const char* key, bool fallback);
// A count read back from the saved progress: kept only when the key reads as a count (a value
// the reader refuses leaves count as it was, whatever part of it the reader wrote), and held
// at the target, so no saved number completes more than the target asks. False when not read.
bool ReadSavedCount(const HuxScript::Datum* saved, const char* key, uint32_t target, uint32_t* count);
} // namespace CriterionRules

namespace CriterionRules
{
// The position of the text among the names, from first; missing when none is equal. With
// lowerCase the text is lower-cased first (the names are written lower-case).
uint32_t FindText(const char* text, const char* const* names, uint32_t count, uint32_t first,
                  uint32_t missing, bool lowerCase);
// The criterion id's match: a creature id cell equal to the id (a negative cell never is).
bool IsSkurlArg(const CriteriaArgList& arguments, uint32_t index, uint32_t skurlID);
// The equipment cell's name among the listed names (case-sensitive, empty names skipped).
bool ListsEquipName(const CriteriaArgList& arguments, uint32_t index, const XString* names, uint32_t count);
// A positive amount cell; 0 for anything else, so a negative amount never wraps a total.
uint32_t AmountArg(const CriteriaArgList& arguments, uint32_t index);
// The total with the amount cell added, held at the largest count rather than wrapping (a
// loss wrapped back to 0 would read as none).
uint32_t AddAmountArg(uint32_t total, const CriteriaArgList& arguments, uint32_t index);
} // namespace CriterionRules
