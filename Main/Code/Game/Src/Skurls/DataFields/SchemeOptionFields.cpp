/*
 * Serves two fields for each scheme option: a list of the values it can take and a choice that
 * shows one value and, when set, stores it. One table row describes an option, and templates stamp
 * out a list and a choice callback per row, because a callback receives the request but not its
 * row. Find maps an index to those callbacks. Row ids carry a 1-based entry number, so the list
 * writes them with SchemeRow and the choice subtracts 1.
 */
#include "Skurls/DataFields/SchemeOptionFields.h"

#include <array>
#include <utility>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/DataFields/SchemeFieldSteps.h"
#include "Skurls/Schemes/SchemeList.h"

namespace
{
using namespace SchemeFieldSteps;

// For turn time, 253 is the list field, 9 the choice field and 10 the lobby key. The list and
// choice numbers share one index space in Find, so none may repeat; lobby keys are separate and
// may equal a choice number. The flag makes the choice run ShowEditable, which the five crafting
// rows skip.
constexpr SchemeOptionRow kRows[] = {
    {kMapping_TurnTime, 253, 9, 10, true},
    {kMapping_RoundTimer, 254, 10, 11, true},
    {kMapping_NumberOfRounds, 255, 15, 12, true},
    {kMapping_RetreatTime, 256, 11, 13, true},
    {kMapping_HotseatTime, 257, 13, 14, true},
    {kMapping_RopeRetreatTime, 258, 12, 15, true},
    {kMapping_SkurlHealth, 259, 14, 16, true},
    {kMapping_EnableSkurlSelect, 260, 16, 17, true},
    {kMapping_TeleportIn, 261, 17, 18, true},
    {kMapping_ArtilleryMode, 262, 18, 19, true},
    {kMapping_FallDamage, 263, 19, 20, true},
    {kMapping_GirderRestriction, 264, 20, 21, true},
    {kMapping_JetpackFuel, 265, 21, 22, true},
    {kMapping_RopeSwings, 266, 22, 23, true},
    {kMapping_IndestructibleLand, 267, 23, 24, true},
    {kMapping_Replays, 268, 24, 25, true},
    {kMapping_NumberOfMines, 269, 25, 26, true},
    {kMapping_DudMines, 270, 26, 27, true},
    {kMapping_MineFuseTime, 271, 27, 28, true},
    {kMapping_NumberOfOilDrums, 272, 28, 29, true},
    {kMapping_NumberOfElectromagnets, 273, 311, 30, true},
    {kMapping_NumberOfSentryGuns, 274, 30, 31, true},
    {kMapping_NumberOfVehicles, 275, 31, 32, true},
    {kMapping_NumberOfStaticGuns, 276, 32, 33, true},
    {kMapping_NumberOfAntiTankMines, 277, 34, 34, true},
    {kMapping_WeaponPercentage, 279, 36, 35, true},
    {kMapping_UtilityPercentage, 280, 37, 36, true},
    {kMapping_HealthPercentage, 281, 38, 37, true},
    {kMapping_HealthValue, 284, 41, 38, true},
    {kMapping_CraftPercentage, 282, 39, 39, true},
    {kMapping_CraftValue, 285, 42, 40, true},
    {kMapping_VehiclePercentage, 283, 40, 41, true},
    {kMapping_CraftingEnabled, 412, 417, 42, false},
    {kMapping_StartingSpecialSauce, 413, 418, 43, false},
    {kMapping_StartingDonkeyPaste, 414, 419, 44, false},
    {kMapping_StartingBananaBombSeeds, 415, 420, 45, false},
    {kMapping_StartingTearsOfASkurl, 416, 421, 46, false},
    {kMapping_FortAltCrateDropEnabled, 700, 702, 49, true},
    {kMapping_FortVehicleEnabled, 699, 701, 50, true},
    {kMapping_FortExtrasEnabled, 707, 708, 51, true},
};
constexpr size_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);

constexpr uint16_t kRoundTimerChoice = 10;
// 33 and 278 have no row in the table: Find gives them a callback that answers 0. 35 has none
// either, but answers 1 with a blank text.
constexpr uint16_t kUnhandledA = 33;
constexpr uint16_t kUnhandledB = 278;
constexpr uint16_t kBlankChoice = 35;

bool IsFortOption(SchemeOptionMapping mapping)
{
    return mapping == kMapping_FortAltCrateDropEnabled || mapping == kMapping_FortVehicleEnabled ||
           mapping == kMapping_FortExtrasEnabled;
}

uint32_t EntryCount(SchemeOptionMapping mapping)
{
    // An option without a map counts as having no entries, so its list comes out empty.
    const ValueMapBase* map = SchemeOptions::GetMap(mapping);
    return map != nullptr ? map->GetCount() : 0u;
}

const char* EntryText(SchemeOptionMapping mapping, uint32_t entry)
{
    const ValueMapBase* map = SchemeOptions::GetMap(mapping);
    return map != nullptr ? map->GetDisplayString(entry) : nullptr;
}

// Health runs past 255: its values are told apart in full, the others by their low byte.
bool SameValue(SchemeOptionMapping mapping, uint32_t a, uint32_t b)
{
    // 300 is 0x12C and 44 is 0x2C, so by low byte they would match; health must keep them apart.
    // For the other options a stored -1 matches 255.
    return mapping == kMapping_SkurlHealth ? a == b : (a & 0xFFu) == (b & 0xFFu);
}

uint32_t ListBody(const SchemeOptionRow& row, cNDS_FieldRequest* request)
{
    if (request == nullptr || request->m_pStore == nullptr)
        return 0;
    const uint32_t count = EntryCount(row.mapping);
    std::vector<uint32_t> ids;
    for (uint32_t i = 0; i < count; ++i)
        ids.push_back(SchemeRow(i));
    const uint32_t value = g_CurrentScheme.GetOption(row.mapping);
    // The cursor stays on the first entry if no value matches, and the loop stops at the first
    // match if several do.
    int32_t selected = 0;
    for (uint32_t i = 0; i < count; ++i)
        if (SameValue(row.mapping, SchemeOptions::GetValueAt(row.mapping, static_cast<int32_t>(i)), value))
        {
            selected = static_cast<int32_t>(i);
            break;
        }
    if (BeginIdList(*request, count + 1) == nullptr)
        return 0;
    const uint32_t rows = FillRows(*request, ids.data(), count, selected);
    // The fort options answer 1 whatever FillRows returned; the others pass its result on.
    return IsFortOption(row.mapping) ? 1u : rows;
}

uint32_t ChoiceBody(const SchemeOptionRow& row, cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    BlankText(*request);
    // The high half of the id must be the scheme row type. Another type leaves the text blank and
    // changes nothing, though the answer is still 1.
    if ((request->m_InID >> 16) != SchemeRowType())
        return 1;
    const uint32_t index = request->m_InID & 0xFFFFu;
    // An index of 0 names no entry: its text is the one past the end, none.
    const uint32_t entry = index != 0 ? index - 1 : 0xFFFFFFFFu;
    const char* text = EntryText(row.mapping, entry);
    if (row.choice == kRoundTimerChoice)
        SetText(*request, text);
    // This runs ahead of the m_bSet test so that a refusal comes before any write; the returned
    // bool is not used.
    if (row.readOnly)
        ShowEditable(*request);
    if (request->m_bSet)
    {
        // A set request that names no entry is turned away before entry, now 0xFFFFFFFF, can be
        // used to look up a value.
        if (index == 0)
            return 0;
        // The scheme stores the value while the lobby stores the entry's position. With a low half
        // of 3, entry is 2: the scheme gets the value at position 2, the lobby gets 2 itself.
        const uint32_t value = SchemeOptions::GetValueAt(row.mapping, static_cast<int32_t>(entry));
        g_CurrentScheme.SetOption(row.mapping, static_cast<int32_t>(value));
        MirrorChoice(row.lobbyKey, static_cast<int32_t>(entry));
        LockModifiedGroup(*request);
    }
    // The item translates the id when it draws; a text over it would hide it.
    if (text != nullptr && text[0] != '\0' && row.choice != kRoundTimerChoice)
        ShowTextID(*request, text);
    else
        request->m_TextID.Set(text != nullptr ? text : "");
    return 1;
}

template <size_t Row> uint32_t OptionList(cNDS_FieldRequest* request)
{
    return ListBody(kRows[Row], request);
}

template <size_t Row> uint32_t OptionChoice(cNDS_FieldRequest* request)
{
    return ChoiceBody(kRows[Row], request);
}

template <size_t... Rows> constexpr auto ListFields(std::index_sequence<Rows...>)
{
    // Slot i holds the function built for row i, so the array lines up with kRows and grows with
    // it.
    return std::array<cNDS_FieldCallback, sizeof...(Rows)>{&OptionList<Rows>...};
}

template <size_t... Rows> constexpr auto ChoiceFields(std::index_sequence<Rows...>)
{
    return std::array<cNDS_FieldCallback, sizeof...(Rows)>{&OptionChoice<Rows>...};
}

constexpr auto kListFields = ListFields(std::make_index_sequence<kRowCount>{});
constexpr auto kChoiceFields = ChoiceFields(std::make_index_sequence<kRowCount>{});

uint32_t Unhandled(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t BlankChoice(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    BlankText(*request);
    return 1;
}
} // namespace

namespace SchemeOptionFields
{
size_t GetRowCount()
{
    return kRowCount;
}

const SchemeOptionRow& GetRow(size_t row)
{
    // There is no bounds check: row must be below GetRowCount.
    return kRows[row];
}

cNDS_FieldCallback Find(uint16_t index)
{
    if (index == kUnhandledA || index == kUnhandledB)
        return &Unhandled;
    if (index == kBlankChoice)
        return &BlankChoice;
    // The position i links a table row to its callbacks: 253 matches the list of row 0 and returns
    // kListFields[0], 9 matches its choice and returns kChoiceFields[0].
    for (size_t i = 0; i < kRowCount; ++i)
    {
        if (kRows[i].list == index)
            return kListFields[i];
        if (kRows[i].choice == index)
            return kChoiceFields[i];
    }
    return nullptr;
}
} // namespace SchemeOptionFields
