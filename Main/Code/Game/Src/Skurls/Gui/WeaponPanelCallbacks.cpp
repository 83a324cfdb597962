/*
 * Connects the weapon panel to the game through five hooks. Filling lists the team's equipment,
 * sorts it, lays it out in the grid and, if the panel's data is dirty, moves the selection;
 * accepting turns the selected cell into an item request; opening and closing set and lift the
 * input lock. Cells carry ids built by CellId, which EquipOfId turns back into equipment. Game
 * state is read and changed through the link, while the file itself keeps only flags for a pending
 * reset, registration and logging.
 */
#include "Skurls/Gui/WeaponPanelCallbacks.h"

#include <algorithm>
#include <vector>

#include "Skurls/App/SkurlsModule.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"
#include "ui/WeaponPanel/cIP2_WP_GameLink.h"

namespace
{
using Panel = cIP2_2DWeaponPanel;
using Link = cIP2_WP_GameLink;

constexpr uint32_t kListed = 51;
// Compared with the low 16 bits of an icon; equipment with this icon is left out and takes up no
// column.
constexpr uint32_t kSkippedIcon = 141;
constexpr uint8_t kNoDelay = 255;
// This and the next are the only equipment a creature in a vehicle may still choose.
constexpr int32_t kSkurlSelect = 28;
constexpr int32_t kSkipGo = 29;

bool s_resetRequested = false;
bool s_registered = false;
bool s_loggedOutsideGrid = false;

// Indexed by the result of LookOf: 0 normal, 1 held back by a delay, 2 refused by the gadget in
// use or by the actor.
const WeaponPanelLook kLooks[3] = {
    {{1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, true},
    {{116.0f / 255.0f, 143.0f / 255.0f, 143.0f / 255.0f, 1.0f}, 0.246f, false},
    {{49.0f / 255.0f, 72.0f / 255.0f, 72.0f / 255.0f, 1.0f}, -0.075f, false},
};

bool IsTeam(int32_t team)
{
    return team >= 0 && uint32_t(team) < Link::kTeams;
}

// Kinds of gadget that, once used, chain only to what they allow: 6 in the panel's look too.
bool IsChainingKind(uint32_t kind, bool forLook)
{
    return kind == 5 || kind == 7 || kind == 21 || kind == 22 || (forLook && kind == 6);
}

uint32_t CellId(Link& link, uint32_t equip)
{
    // The low half holds the equipment plus one, so that equipment 0 differs from an empty cell.
    // With type 2, equipment 5 becomes 0x00020006.
    return (link.GetCellIdType() << 16) | (equip + 1);
}

// The equipment a cell id names; -1 for an empty or foreign id.
int32_t EquipOfId(uint32_t id)
{
    const uint32_t low = id & 0xFFFFu;
    return low != 0 && low <= Link::kEquipCount ? int32_t(low - 1) : -1;
}

bool IsValidEquip(int32_t equip)
{
    return equip >= 0 && uint32_t(equip) < Link::kEquipCount && equip != Link::kNothing;
}

// Later tests outrank earlier ones: the delay picks 0 or 1, chaining can turn a 0 into 2, and the
// actor's refusal puts 2 over either. The delay shown stays as the first test left it.
uint32_t LookOf(Link& link, uint32_t team, uint32_t equip, uint8_t delay, uint32_t* delayShown)
{
    const bool current = link.GetCurrentTeam() == int32_t(team);
    uint32_t look = 0;
    *delayShown = 0;
    // A delay of 3 gives look 1 and shows 3. A delay of 1 for a team yet to have a turn shows 1
    // but keeps look 0. Both 0 and 255 show nothing.
    if (delay == 0 || delay == kNoDelay)
        look = 0;
    else if (delay == 1 && !link.HasHadTurn(team))
        *delayShown = 1;
    else
    {
        look = 1;
        *delayShown = delay;
    }
    if (look == 0 && current && IsChainingKind(link.GetCurrentGadgetKind(), true) && link.HasUsedWeapon())
        look = link.CanGadgetChainTo(equip) ? 0 : 2;
    if (current && link.HasCurrentActor() && !link.CanActorUse(equip))
        look = 2;
    return look;
}

// Whether any cell held something.
bool ClearRow(Panel& panel, uint32_t row, uint32_t fromColumn)
{
    static constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    bool changed = false;
    // SetCell stands to the left of the || so that it runs for every cell; the other way round,
    // the first change would stop the rest from being cleared.
    for (uint32_t column = fromColumn; column < Panel::kColumns; ++column)
        changed = panel.SetCell(row, column, 0, 0, 0, false, 0, 0.0f, 1.0f, kWhite) || changed;
    return changed;
}

// The first non-empty cell's id in grid order; 0 when all are empty.
uint32_t FirstNonEmptyId(const Panel& panel)
{
    for (uint32_t row = 0; row < Panel::kRows; ++row)
        for (uint32_t column = 0; column < Panel::kColumns; ++column)
            if (const uint32_t id = panel.GetCell(row, column).GetEquipmentID())
                return id;
    return 0;
}

void LogOutsideGrid(uint32_t equip, uint32_t row, uint32_t column)
{
    if (s_loggedOutsideGrid)
        return;
    // The flag is never cleared, so only the first misfit is logged, however often the panel is
    // filled.
    s_loggedOutsideGrid = true;
    GameLog("WeaponPanel: equipment %u at row %u, column %u lies outside the panel's cells; left out", equip, row,
            column);
}

// Selects the current gadget's cell when the panel changed, else the first weapon listed.
void SelectAfterChange(Link& link, Panel& panel)
{
    const int32_t gadget = link.GetCurrentGadgetEquip();
    const uint32_t wanted =
        gadget >= 0 && uint32_t(gadget) < Link::kEquipCount ? CellId(link, uint32_t(gadget)) : 0;
    if (wanted != 0 && panel.GetSelectedID() == wanted)
        return;
    // The gadget may have no cell in the grid, so the selection is read back, and if it did not
    // take, the first listed cell is tried.
    if (gadget >= 0 && gadget < Link::kNothing)
    {
        panel.SelectByID(wanted, link.GetPromptKey(uint32_t(gadget)).c_str());
        if (panel.GetSelectedID() == wanted)
            return;
    }
    // With an empty grid the id of equipment 0 is asked for. The std::max keeps a -1 from
    // EquipOfId from becoming a huge unsigned index.
    const uint32_t first = FirstNonEmptyId(panel);
    const int32_t equip = first != 0 ? EquipOfId(first) : 0;
    panel.SelectByID(first != 0 ? first : CellId(link, 0),
                     link.GetPromptKey(uint32_t(std::max(equip, 0))).c_str());
}
} // namespace

const WeaponPanelLook& GetWeaponPanelLook(uint32_t look)
{
    // Values above 2 are clamped to the last look, so the table is not read past its end.
    return kLooks[std::min(look, 2u)];
}

void RegisterWeaponPanelCallbacks()
{
    if (s_registered)
        return;
    s_registered = true;
    Panel::Hooks hooks;
    hooks.fill = &WeaponPanelPopulate;
    hooks.select = &WeaponPanelDescribe;
    hooks.confirm = &WeaponPanelAccept;
    hooks.opened = &WeaponPanelOpened;
    hooks.closed = &WeaponPanelClosed;
    Panel::SetHooks(hooks);
}

void RequestWeaponPanelReset()
{
    // Only notes the wish; the next fill clears the cell ids, and does so before its team check,
    // so the request is used up even when there is no team.
    s_resetRequested = true;
}

int32_t WeaponPanelPopulate(Panel& panel)
{
    Link& link = Link::Get();
    if (s_resetRequested)
    {
        panel.ClearCellIDs();
        s_resetRequested = false;
    }
    const int32_t panelTeam = link.GetPanelTeam();
    // Before the first turn there is no team: the team tables hold nothing to list.
    if (!IsTeam(panelTeam) || !link.Has(Link::kMan_Teams))
        return 1;
    const uint32_t team = uint32_t(panelTeam);
    std::vector<uint32_t> listed;
    for (uint32_t equip = 0; equip < kListed; ++equip)
        if (link.GetAmmo(team, equip) != 0 && link.IsAllowedHere(equip))
            listed.push_back(equip);
    // Placement below only moves forward through the rows, so this order decides which column each
    // weapon gets.
    std::sort(listed.begin(), listed.end(),
              [&link](uint32_t a, uint32_t b) { return link.GetSortKey(a) < link.GetSortKey(b); });

    uint32_t row = 0;
    uint32_t column = 0;
    uint32_t mostColumns = 0;
    bool changed = false;
    for (uint32_t equip : listed)
    {
        const uint32_t icon = link.GetIcon(equip, Link::kIcon_Available);
        if (icon == 0 || (icon & 0xFFFFu) == kSkippedIcon)
            continue;
        uint32_t delayShown = 0;
        const uint32_t look = LookOf(link, team, equip, link.GetDelay(team, equip), &delayShown);
        // A later row clears what is left of this one and the rows between; an entry of a row
        // already passed (one without a place sorts last) takes this row's next column, so
        // no placed weapon is written over.
        const uint32_t wantRow = link.GetPanelRow(equip);
        // With three cells filled in row 0, an entry for row 2 clears row 0 from column 3 and the
        // whole of row 1, then goes to row 2, column 0.
        if (wantRow > row)
        {
            // Tested before row and column move, so an entry that does not fit leaves the place
            // for the next one unchanged.
            if (wantRow >= Panel::kRows)
            {
                LogOutsideGrid(equip, wantRow, 0);
                continue;
            }
            changed = ClearRow(panel, row, column) || changed;
            for (uint32_t between = row + 1; between < wantRow; ++between)
                changed = ClearRow(panel, between, 0) || changed;
            row = wantRow;
            column = 0;
        }
        if (column >= Panel::kColumns)
        {
            LogOutsideGrid(equip, row, column);
            continue;
        }
        // The look's tint is the icon's colour and its brightness offset the icon's lightness;
        // a fully bright icon keeps its colours (saturation 1), any other is drawn grey (0).
        const uint8_t ammo = link.GetAmmo(team, equip);
        const WeaponPanelLook& shown = GetWeaponPanelLook(look);
        changed =
            panel.SetCell(row, column, CellId(link, equip), icon, ammo, ammo == 255, uint8_t(delayShown),
                          shown.brightness, shown.fullBright ? 1.0f : 0.0f, shown.tint) ||
            changed;
        // Counted only after a cell is written, so mostColumns ends as the width of the widest
        // row.
        ++column;
        mostColumns = std::max(mostColumns, column);
    }
    // A weapon used up at the end of the list changes no placed cell but leaves its own behind:
    // the clearing after the last one counts as a change too.
    changed = ClearRow(panel, row, column) || changed;
    for (uint32_t after = row + 1; after < Panel::kRows; ++after)
        changed = ClearRow(panel, after, 0) || changed;
    if (changed && mostColumns != panel.GetColumnsInUse())
    {
        panel.SetColumnsInUse(mostColumns);
        panel.SetFlag(Panel::kDirty_Data);
    }
    // The panel's own flag decides, not the local one, so data already marked dirty before this
    // call also leads to a new selection.
    if ((panel.GetDirty() & Panel::kDirty_Data) != 0)
        SelectAfterChange(link, panel);
    return 1;
}

void WeaponPanelDescribe(Panel& panel)
{
    if (!IsTeam(Link::Get().GetPanelTeam()))
        return;
    const int32_t equip = EquipOfId(panel.GetSelectedID());
    // An empty cell clears the name, so that of the previous selection does not stay on show.
    if (equip < 0)
    {
        panel.SetEquipName(nullptr);
        return;
    }
    panel.SetEquipName(Link::Get().GetPromptKey(uint32_t(equip)).c_str());
}

int32_t WeaponPanelAccept(Panel& panel)
{
    Link& link = Link::Get();
    // The checks from here on change nothing and return 0 on the first refusal; the item is
    // requested only once all have passed.
    const uint32_t needed = Link::kMan_Teams | Link::kMan_Turn | Link::kMan_Creatures | Link::kMan_Gadgets |
                            Link::kMan_Legacy | Link::kMan_Crafting;
    if (!link.Has(needed) || panel.GetState() != Panel::kState_Open)
        return 0;
    const int32_t equip = EquipOfId(panel.GetSelectedID());
    if (!IsValidEquip(equip))
        return 0;
    const int32_t team = link.GetPanelTeam();
    // A panel showing another team's weapons can be browsed, but nothing can be chosen from it.
    if (!IsTeam(team) || team != link.GetCurrentTeam() || !link.MaySelect(uint32_t(team), uint32_t(equip)))
        return 0;
    if (!link.HasCurrentCreature())
        return 0;
    // Chaining limits the choice only once the weapon has been used; before that, any permitted
    // equipment may replace it.
    if (link.HasUsedWeapon() && IsChainingKind(link.GetCurrentGadgetKind(), false) &&
        !link.CanGadgetChainTo(uint32_t(equip)))
        return 0;
    if (link.IsCurrentCreatureInVehicle() && equip != kSkurlSelect && equip != kSkipGo)
        return 0;
    link.RequestItem(uint32_t(equip));
    link.NoteWeaponPanel();
    return 1;
}

void WeaponPanelOpened(Panel& panel, int32_t team)
{
    (void)panel;
    if (!IsTeam(team))
        return;
    Link& link = Link::Get();
    const bool current = team == link.GetCurrentTeam();
    // The link is told of the lock for any valid team, with the last argument saying whether it is
    // the current one. What follows concerns the current team alone.
    link.SetInputLock(0, true, current);
    if (!current)
        return;
    if (link.IsCurrentCreatureActive())
    {
        link.NoteWeaponPanel();
        link.MarkReplay(1);
    }
}

void WeaponPanelClosed(Panel& panel, int32_t team)
{
    (void)panel;
    // Unlike opening, closing accepts -1 and treats it as the current team, so the lock is lifted
    // without a team being named.
    if (team != -1 && !IsTeam(team))
        return;
    Link& link = Link::Get();
    const bool current = team == -1 || team == link.GetCurrentTeam();
    link.SetInputLock(0, false, current);
    if (!current)
        return;
    // Ends the mark set with 1 on opening, but only if the creature is active at this moment.
    if (link.IsCurrentCreatureActive())
        link.MarkReplay(0);
}
