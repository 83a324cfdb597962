/*
 * Answers the weapon panel's requests from what cIP2_WP_GameLink reports about positions,
 * ammunition, delays and icons. The grid and inventory handlers write ids with the equipment type
 * in the high half and the index plus one in the low half, the same form the cell handlers read
 * back from their context; a low half of 0 is an empty cell. GetWeaponPanelCellIcon holds the
 * rules for what can be used now, and the icon state field passes its answer on. The highlighted
 * item is the only state kept here: the prompt field moves it and the item's teardown callback
 * clears it.
 */
#include "Skurls/DataFields/WeaponPanelFields.h"

#include <algorithm>
#include <vector>

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/WeaponPanel/cIP2_WP_GameLink.h"

namespace
{
using Link = cIP2_WP_GameLink;

constexpr uint32_t kGridTypes = 51; // types 0..50
constexpr uint32_t kGridCells = 51;
// The sort key of a type without a place in the panel. Candidates drops these types; if they
// stayed in, the weapon grid would be padded with empty cells up to its limit.
constexpr uint32_t kUnplaced = 10000;
// The equipment type that, once it has taken a cell in PanelFullGrid, is not replaced by a later
// candidate.
constexpr uint32_t kSkipGo = 29;
constexpr uint8_t kUnlimited = 255;
// A delay value, with the same number as kUnlimited, which is an ammunition value; the two are not
// interchangeable.
constexpr uint8_t kNeverReady = 255;

// The item the grid shows highlighted; cleared by its own teardown.
cIP2_2DP* s_highlighted = nullptr;

uint16_t EquipType()
{
    // Asked for before the numbers are read, so that the type system exists by then; the result
    // itself is not needed.
    XID_TypeIDSystem::GetInstance();
    return g_XIDTypeNumbers.GAME_EQUIP;
}

uint32_t EquipId(uint32_t equip)
{
    // The added one keeps a low half of 0 free for empty cells. With type 0x12, equipment 4
    // becomes 0x00120005.
    return uint32_t(EquipType()) << 16 | (equip + 1);
}

// The equipment a "GAME_EQUIP" context names; -1 for another type, index 0 or an index past
// the table (a context from anywhere is never taken as a row of the team tables).
int32_t ContextEquip(const cNDS_FieldRequest& request)
{
    const int32_t row = ContextRow(request, EquipType());
    return row >= 0 && uint32_t(row) < Link::kEquipCount ? row : -1;
}

// Looser than ContextEquip: an empty cell passes here but gives -1 there, which lets the callers
// tell an empty cell from a context of another type.
bool IsEquipContext(const cNDS_FieldRequest& request)
{
    return (request.m_InID >> 16) == EquipType();
}

void SetIcon(cNDS_FieldRequest& request, uint32_t icon)
{
    if (icon != 0)
        request.SetTexture(icon);
    else
        request.SetDefaultTexture();
}

// The types first..first + count - 1 that have a panel position, in position order, equal
// positions in type order.
std::vector<uint32_t> Candidates(Link& link, uint32_t first, uint32_t count)
{
    std::vector<uint32_t> types;
    for (uint32_t type = first; type < first + count && type < Link::kEquipCount; ++type)
        if (link.GetSortKey(type) != kUnplaced)
            types.push_back(type);
    // The sort has to be stable. Both grids let a later candidate replace an earlier one, so among
    // types sharing a position the higher type number wins.
    std::stable_sort(types.begin(), types.end(),
                     [&link](uint32_t a, uint32_t b) { return link.GetSortKey(a) < link.GetSortKey(b); });
    return types;
}

// One id per panel position from 0 up to the highest taken, at most cells of them: the last
// candidate of the position that may show on this level, else an empty cell.
uint32_t FillWeaponGrid(cNDS_FieldRequest& request, uint32_t first, uint32_t count, uint32_t cells)
{
    cNDS_ID_Store* ids = BeginIdList(request, cells);
    if (ids == nullptr)
        return 0;
    Link& link = Link::Get();
    const std::vector<uint32_t> types = Candidates(link, first, count);
    // A panel without any placed type is an empty list and still a success.
    if (types.empty())
        return 1;
    // The candidates are sorted by position, so the last one holds the highest.
    const uint32_t largest = link.GetSortKey(types.back());
    for (uint32_t k = 0; k <= largest && uint32_t(ids->GetRowCount()) < cells; ++k)
    {
        // Starts as an empty cell, so a gap keeps its place and later cells do not move up. With
        // types 5, 7 and 9 at positions 0, 2 and 2, the cells are 5, empty and 9, or 7 in the last
        // one when 9 is not allowed on this level.
        uint32_t id = uint32_t(EquipType()) << 16;
        for (uint32_t type : types)
            if (link.GetSortKey(type) == k && link.IsAllowedHere(type))
                id = EquipId(type);
        AppendId(*ids, id);
    }
    return 1;
}

uint32_t PanelWeaponGrid(cNDS_FieldRequest* request)
{
    return request != nullptr ? FillWeaponGrid(*request, 0, kGridTypes, kGridCells) : 0;
}

// Called when a highlighted item is torn down; without it s_highlighted would point at an item
// that is gone. The comparison keeps a different, newer highlight in place.
void PanelHighlightReleased(cIP2_2DP* item)
{
    if (item == s_highlighted)
        s_highlighted = nullptr;
}

void Highlight(cIP2_2DP* item)
{
    const cIP2_2DP* parent = item != nullptr ? item->GetParent() : nullptr;
    XID_TypeIDSystem::GetInstance();
    // A null item ends here too, since its parent was taken as null. Only items whose parent
    // carries a GAME_SCHEME id can be highlighted, and choosing the same item again changes
    // nothing.
    if (parent == nullptr || item == s_highlighted || (parent->GetValue() >> 16) != g_XIDTypeNumbers.GAME_SCHEME)
        return;
    if (s_highlighted != nullptr)
    {
        s_highlighted->SetSelected(false);
        // The old item gives up its callback here, as its teardown no longer matters once the
        // highlight has moved on.
        s_highlighted->SetTeardownCallback(nullptr);
    }
    s_highlighted = item;
    item->SetTeardownCallback(&PanelHighlightReleased);
    item->SetSelected(true);
}

uint32_t PanelWeaponPrompt(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    BlankText(*request);
    if (!IsEquipContext(*request))
        return 1;
    // An empty cell has no caption, but the highlight still moves onto it with the cursor.
    const int32_t equip = ContextEquip(*request);
    const std::string key = equip >= 0 ? Link::Get().GetPromptKey(uint32_t(equip)) : std::string();
    if (key.empty())
        request->m_TextID.Clear();
    else
        request->m_TextID.Set(key.c_str());
    // Reading the caption leaves the highlight alone; only a request with m_bSet moves it.
    if (request->m_bSet)
        Highlight(request->m_pItem);
    return 1;
}

uint32_t PanelWeaponAmmo(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    Link& link = Link::Get();
    // Leaves before the context is copied, so without the teams the request stays as it came.
    if (!link.Has(Link::kMan_Teams))
        return 1;
    CopyContext(*request);
    const int32_t team = link.GetKnownPanelTeam();
    const int32_t equip = ContextEquip(*request);
    if (team < 0 || equip < 0)
    {
        request->m_Value = 0;
        BlankText(*request);
        return 1;
    }
    const uint8_t ammo = link.GetAmmo(uint32_t(team), uint32_t(equip));
    request->m_Value = ammo;
    // Used as a flag and not as a limit: ammunition 3 gives value 3 with 0 here, and 255 gives 1
    // for unlimited.
    request->m_MaxValue = ammo == kUnlimited ? 1 : 0;
    return 1;
}

uint32_t PanelWeaponDelay(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    BlankText(*request);
    Link& link = Link::Get();
    const int32_t team = link.GetKnownPanelTeam();
    const int32_t equip = ContextEquip(*request);
    if (team < 0 || equip < 0)
        return 1;
    const uint8_t delay = link.GetDelay(uint32_t(team), uint32_t(equip));
    const uint8_t ammo = link.GetAmmo(uint32_t(team), uint32_t(equip));
    request->m_Value = delay;
    // Tells whether there is a wait to show: delay 2 with ammunition left gives 1, while delay 0,
    // delay 255 or no ammunition gives 0.
    request->m_MaxValue = delay != kNeverReady && delay != 0 && ammo != 0 ? 1 : 0;
    return 1;
}

// Answers 0 and leaves the request untouched, for indices that are registered but supply no data.
uint32_t PanelReserved(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PanelWeaponIcon(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const int32_t equip = ContextEquip(*request);
    // Shows the available image whatever the ammunition, delay or turn; PanelWeaponIconState is
    // the field that takes those into account.
    if (equip < 0)
        request->SetDefaultTexture();
    else
        SetIcon(*request, Link::Get().GetIcon(uint32_t(equip), Link::kIcon_Available));
    return 1;
}

uint32_t PanelTeamInventory(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    cNDS_ID_Store* ids = BeginIdList(*request, Link::kEquipCount + 1);
    if (ids == nullptr)
        return 0;
    Link& link = Link::Get();
    const int32_t team = link.GetKnownPanelTeam();
    if (team < 0)
        return 0;
    // Empty slots get an id as well, so a row's number stays equal to its slot number. The answer
    // is the row count, not 1.
    for (uint32_t slot = 0; slot < Link::kEquipCount; ++slot)
    {
        const int32_t equip = link.GetInventorySlotEquip(uint32_t(team), slot);
        AppendId(*ids, Link::IsRealEquip(equip) ? EquipId(uint32_t(equip)) : uint32_t(EquipType()) << 16);
    }
    return uint32_t(ids->GetRowCount());
}

uint32_t PanelPromptEquipment(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    // Without a cache the number falls back to 0, and the id and the prompt key are still written.
    const uint32_t equip = cache != nullptr ? cache->PromptEquipment & 0xFFFFu : 0u;
    request->m_OutID = uint32_t(EquipType()) << 16 | equip;
    BlankText(*request);
    const std::string key = Link::Get().GetPromptKey(equip);
    request->m_TextID.Set(key.c_str());
    return 1;
}

// The gadget kinds that, their shots used, keep the turn's weapon unless it chains on.
bool IsBlockingKind(uint32_t kind)
{
    return kind == 5 || kind == 6 || kind == 7 || kind == 21 || kind == 22;
}

uint32_t PanelWeaponIconState(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    if (!IsEquipContext(*request))
    {
        request->SetDefaultTexture();
        return 1;
    }
    // The cell's icon depends on the round, the turn, the teams and crafting, and
    // GetWeaponPanelCellIcon does not test for them itself.
    if (!Link::Get().Has(Link::kMan_Round | Link::kMan_Turn | Link::kMan_Teams | Link::kMan_Crafting))
        return 0;
    SetIcon(*request, GetWeaponPanelCellIcon(request->m_InID));
    return 1;
}

uint32_t PanelFullGrid(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    cNDS_ID_Store* ids = BeginIdList(*request, kGridCells + 1);
    if (ids == nullptr)
        return 0;
    Link& link = Link::Get();
    const std::vector<uint32_t> types = Candidates(link, 0, Link::kEquipCount);
    // Goes through a fixed number of positions and does not ask IsAllowedHere, so unlike the
    // weapon grid its layout does not change with the level.
    for (uint32_t k = 0; k < kGridCells; ++k)
    {
        // The last candidate of the position wins unless kSkipGo got there first. If types 12, 29
        // and 40 share a position, 29 replaces 12 and 40 is then passed over.
        int32_t taken = -1;
        for (uint32_t type : types)
            if (link.GetSortKey(type) == k && taken != int32_t(kSkipGo))
                taken = int32_t(type);
        AppendId(*ids, taken >= 0 ? EquipId(uint32_t(taken)) : uint32_t(EquipType()) << 16);
    }
    return uint32_t(ids->GetRowCount());
}

uint32_t PanelWeaponDescription(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const int32_t equip = ContextEquip(*request);
    if (equip >= 0)
        SetText(*request, Link::Get().GetDescription(uint32_t(equip)).c_str());
    return 1;
}

uint32_t PanelCraftingSlots(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    XID_TypeIDSystem::GetInstance();
    FillIdList(*request, g_XIDTypeNumbers.GAME_CRAFTING_SLOT, Link::kCraftedSlots, Link::kCraftedSlots + 1);
    return 1;
}

// The rows stand in the order they are registered, which is not the order of their indices.
constexpr DataFieldRow kFields[] = {
    {60, &PanelWeaponGrid},
    {61, &PanelWeaponPrompt},
    {62, &PanelWeaponAmmo},
    {63, &PanelWeaponDelay},
    {64, &PanelReserved},
    {66, &PanelReserved},
    {67, &PanelReserved},
    {68, &PanelReserved},
    {69, &PanelReserved},
    {70, &PanelReserved},
    {181, &PanelReserved},
    {664, &PanelReserved},
    {665, &PanelReserved},
    {667, &PanelReserved},
    {65, &PanelWeaponIcon},
    {175, &PanelTeamInventory},
    {180, &PanelPromptEquipment},
    {472, &PanelWeaponIconState},
    {517, &PanelFullGrid},
    {532, &PanelWeaponDescription},
    {663, &PanelCraftingSlots},
};
} // namespace

bool RegisterWeaponPanelFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}

uint32_t GetWeaponPanelCellIcon(uint32_t context)
{
    // A request is built only so that ContextEquip can apply its type and range checks to the bare
    // context.
    cNDS_FieldRequest request;
    request.m_InID = context;
    Link& link = Link::Get();
    const int32_t team = link.GetKnownPanelTeam();
    const int32_t equip = ContextEquip(request);
    if (team < 0 || equip < 0)
        return 0;
    const uint32_t t = uint32_t(team);
    const uint32_t e = uint32_t(equip);
    // The limits of the running turn, meaning the gadget in use and what the actor can use, apply
    // only when the panel shows the team whose turn it is.
    const bool current = team == link.GetCurrentTeam();
    const uint8_t ammo = link.GetAmmo(t, e);
    // The turn's shots used with a gadget that keeps it: only a weapon it chains into is free.
    if (current && IsBlockingKind(link.GetCurrentGadgetKind()) && link.HasUsedWeapon() && !link.CanGadgetChainTo(e) &&
        ammo != 0)
        return 0;
    if (!link.IsAllowedHere(e) || ammo == 0)
        return 0;
    const uint8_t delay = link.GetDelay(t, e);
    // A delay of 1 already counts as ready for a team that has not had a turn yet; a delay of 2
    // does not. A ready weapon still gives 0 when the current team's actor cannot use it, but
    // another team's panel shows it as available.
    if (delay == 0 || (delay == 1 && !link.HasHadTurn(t)))
        return !link.HasCurrentActor() || link.CanActorUse(e) || !current ? link.GetIcon(e, Link::kIcon_Available) : 0;
    // Reached with a delay of 2 or more, or of 1 once the team has had a turn.
    return link.GetIcon(e, Link::kIcon_Delayed);
}

cIP2_2DP* GetWeaponPanelHighlight()
{
    return s_highlighted;
}
