#include "Skurls/DataFields/CraftingIngredientFields.h"

#include <cstdio>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipPanelData.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Input/PrimaryGamer.h"
#include "Skurls/Profile/SaveData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"

namespace
{
// Past this the table holds the vehicles' weapons and what no one crafts.
constexpr uint32_t kCraftableEnd = 68;
constexpr uint32_t kListRoom = 80;
constexpr uint32_t kTexture = cNDS_CallbackData::kDefaultTexture >> 16;
constexpr uint32_t kDefaultPicture = cNDS_CallbackData::kDefaultTexture & 0xFFFFu;

uint16_t EquipType()
{
    XID_TypeIDSystem::GetInstance();
    return g_XIDTypeNumbers.GAME_EQUIP;
}

// The equipment row of a "GAME_EQUIP" context with a non-zero index; -1 otherwise. Rows past the
// table are kept: each field decides what they show.
int32_t EquipRow(const cNDS_FieldRequest& request)
{
    return ContextRow(request, EquipType());
}

// The row inside the equipment table; -1 for any other.
int32_t TableRow(const cNDS_FieldRequest& request)
{
    const int32_t row = EquipRow(request);
    return row >= 0 && uint32_t(row) < kEquipCount ? row : -1;
}

uint32_t TextureId(uint32_t index)
{
    return kTexture << 16 | index;
}

uint32_t CraftableList(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    cNDS_ID_Store* rows = BeginIdList(*request, kListRoom);
    if (rows == nullptr)
        return 0;
    // The golden and silver variants, and the plain rows they stand in for, are not listed.
    for (uint32_t equipment = 0; equipment < kCraftableEnd; ++equipment)
        if ((IsWeaponEquip(equipment) || IsUtilityEquip(equipment)) && !IsRewardVariantEquip(equipment))
            AppendId(*rows, uint32_t(EquipType()) << 16 | (equipment + 1));
    return uint32_t(rows->GetRowCount());
}

// No type test: index 0 asks for row -1, which names the unknown row in the text id.
uint32_t Name(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    BlankText(*request);
    char textId[160];
    FormatEquipPromptKey((request->m_InID & 0xFFFFu) - 1u, textId, sizeof(textId));
    request->m_TextID.Set(textId);
    return 1;
}

uint32_t Icon(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    request->SetDefaultTexture();
    if (const int32_t row = TableRow(*request); row >= 0)
        request->SetTexture(TextureId(GetEquipPanelIcon(uint32_t(row))));
    return 1;
}

// The definition of a "GAME_EQUIP" context; null for another context or a row without one.
const HuxScript::Datum* ContextDefinition(const cNDS_FieldRequest& request)
{
    const int32_t row = TableRow(request);
    return row >= 0 ? GetEquipDatum(uint32_t(row)) : nullptr;
}

// Without a definition the field shows its placeholders (a blank text, value 0, no text id),
// which its answer of 0 keeps from the item.
const HuxScript::Datum* DefinitionOrPlaceholders(cNDS_FieldRequest& request)
{
    CopyContext(request);
    const HuxScript::Datum* definition = ContextDefinition(request);
    if (definition == nullptr)
    {
        BlankText(request);
        request.m_TextID.Set("");
        request.m_Value = 0;
    }
    return definition;
}

uint32_t Description(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const HuxScript::Datum* definition = DefinitionOrPlaceholders(*request);
    if (definition == nullptr)
        return 0;
    XString textId;
    if (SUCCEEDED(HuxScript::ToString(definition, "Ingredients.Description", &textId)))
        request->m_TextID.Set(textId);
    return 1;
}

// A definition without the key answers 0 with nothing written: the item keeps its number.
template <const char* Key> uint32_t IngredientCount(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const HuxScript::Datum* definition = DefinitionOrPlaceholders(*request);
    if (definition == nullptr)
        return 0;
    uint32_t count = 0;
    if (FAILED(HuxScript::ToNumber(definition, Key, &count)))
        return 0;
    char text[16];
    std::snprintf(text, sizeof(text), "%u", count);
    SetText(*request, text);
    request->m_Value = int32_t(count);
    return 1;
}

constexpr char kTears[] = "Ingredients.TearsOfASkurl";
constexpr char kSauce[] = "Ingredients.DezeziRorovarEvero";
constexpr char kSeeds[] = "Ingredients.BananaBombSeeds";
constexpr char kPaste[] = "Ingredients.StickyDonkeyPaste";

uint32_t PassThrough(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    return 1;
}

uint32_t StoredCount(const HuxScript::Datum& counts, uint32_t equipment)
{
    char key[16];
    std::snprintf(key, sizeof(key), "e%u", equipment);
    uint32_t count = 0;
    if (FAILED(HuxScript::ToNumber(&counts, key, &count)))
        return 0;
    return count;
}

// Crafts of the golden or silver variant count for the plain weapon.
uint32_t CraftedCount(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    uint64_t gamer = 0;
    const HuxScript::Datum* counts =
        PrimaryGamerCode(&gamer) ? SaveData::FindMainDataEntry(gamer, "CraftedWeaponCount") : nullptr;
    const int32_t row = TableRow(*request);
    if (counts == nullptr || row < 0)
    {
        BlankText(*request);
        request->m_Value = 0;
        return 0;
    }
    const uint32_t equipment = uint32_t(row);
    uint32_t count = StoredCount(*counts, equipment);
    if (const uint32_t variant = ToRewardVariant(equipment); variant != equipment)
        count += StoredCount(*counts, variant);
    char text[16];
    std::snprintf(text, sizeof(text), "%u", count);
    SetText(*request, text);
    request->m_Value = int32_t(count);
    return 1;
}

uint32_t CraftingIcon(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const int32_t row = TableRow(*request);
    if (row < 0)
    {
        request->SetDefaultTexture();
        return 1;
    }
    const uint32_t icon = GetEquipPanelIcon(uint32_t(row));
    request->SetTexture(TextureId(icon != 0 ? icon : kDefaultPicture));
    return 1;
}

uint32_t CraftingBackground(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    if (EquipRow(*request) < 0)
        request->SetDefaultTexture();
    else
        request->SetTexture(TextureId(kDefaultPicture));
    return 1;
}

constexpr DataFieldRow kFields[] = {
    {379, &CraftableList},
    {380, &Name},
    {381, &Icon},
    {382, &Description},
    {383, &IngredientCount<kTears>},
    {384, &IngredientCount<kSauce>},
    {385, &IngredientCount<kSeeds>},
    {386, &IngredientCount<kPaste>},
    {387, &PassThrough},
    {388, &PassThrough},
    {389, &CraftedCount},
    {545, &CraftingIcon},
    {546, &CraftingBackground},
};
} // namespace

bool RegisterCraftingIngredientFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
