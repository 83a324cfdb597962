// cIP2_WP_GameLink: what the weapon-panel items and hooks ask of the game: its teams and their
// stock, the current creature and gadget, the equipment's panel data, crafting, the input lock,
// the replay mark, the network notice, sounds and commentary. The UI library knows the game
// only through it; the game installs its own at start-up. With none installed the items find
// every manager missing and do nothing. Each answer here is that of a missing manager, so a
// link answers only what it has. Main thread.
#pragma once

#include <cstdint>
#include <string>

class cIP2_WP_GameLink
{
public:
    // The managers a link may have, one bit each.
    enum : uint32_t
    {
        kMan_Teams = 1u << 0,
        kMan_Turn = 1u << 1,
        kMan_Round = 1u << 2,
        kMan_Creatures = 1u << 3,
        kMan_Gadgets = 1u << 4,
        kMan_Legacy = 1u << 5,
        kMan_Crafting = 1u << 6,
        kMan_Landscape = 1u << 7,
        kMan_Sound = 1u << 8,
        kMan_Commentary = 1u << 9,
    };
    static constexpr uint32_t kTeams = 4;
    static constexpr int32_t kNothing = 50;
    static constexpr uint32_t kEquipCount = 78;
    static constexpr uint32_t kCraftedSlots = 78;
    // Which of an equipment's three panel images.
    enum Icon : uint32_t
    {
        kIcon_Available,
        kIcon_Delayed,
        kIcon_Unavailable,
    };
    struct Recipe
    {
        uint32_t cost[4] = {0, 0, 0, 0};
        uint32_t yield[4] = {0, 0, 0, 0};
        uint32_t resultCount = 0;
        int32_t results[5] = {kNothing, kNothing, kNothing, kNothing, kNothing};
        // The recipe's short description text.
        std::string description;
    };

    virtual ~cIP2_WP_GameLink() = default;

    // The installed link, or the one that has nothing.
    static cIP2_WP_GameLink& Get();
    // Installs one (null: none); the caller keeps it alive while installed.
    static void Install(cIP2_WP_GameLink* link);
    static bool IsInstalled();

    virtual uint32_t GetManagers() { return 0; }
    bool Has(uint32_t managers) { return (GetManagers() & managers) == managers; }
    // An index of a real equipment: in the table and not the "nothing" row.
    static bool IsRealEquip(int32_t equip) { return equip >= 0 && uint32_t(equip) < kEquipCount && equip != kNothing; }
    // The panel team, -1 when there is none the team tables know.
    int32_t GetKnownPanelTeam()
    {
        const int32_t team = GetPanelTeam();
        return team >= 0 && uint32_t(team) < kTeams && Has(kMan_Teams) ? team : -1;
    }

    // ---- teams and the turn ----
    // The team whose panel is open, else the current team; -1 none.
    virtual int32_t GetPanelTeam() { return -1; }
    virtual int32_t GetCurrentTeam() { return -1; }
    virtual uint8_t GetAmmo(uint32_t team, uint32_t equip) { return (void)team, (void)equip, 0; }
    virtual uint8_t GetDelay(uint32_t team, uint32_t equip) { return (void)team, (void)equip, 0; }
    // Whether the team had a turn this round.
    virtual bool HasHadTurn(uint32_t team) { return (void)team, false; }
    virtual bool HasUsedWeapon() { return false; }
    // Whether the team may take the equipment now.
    virtual bool MaySelect(uint32_t team, uint32_t equip) { return (void)team, (void)equip, false; }

    // ---- the creature and its gadget ----
    virtual bool HasCurrentCreature() { return false; }
    virtual bool IsCurrentCreatureActive() { return false; }
    // Riding a vehicle, or getting in or out of one.
    virtual bool IsCurrentCreatureInVehicle() { return false; }
    virtual bool HasCurrentActor() { return false; }
    virtual bool CanActorUse(uint32_t equip) { return (void)equip, true; }
    virtual uint32_t GetCurrentGadgetKind() { return 0; }
    // The equipment of the current gadget; 50 none.
    virtual int32_t GetCurrentGadgetEquip() { return kNothing; }
    virtual bool CanGadgetChainTo(uint32_t equip) { return (void)equip, true; }
    // Asks the current creature to take the equipment.
    virtual void RequestItem(uint32_t equip) { (void)equip; }

    // ---- the landscape and the equipment's panel data ----
    virtual bool IsCavern() { return false; }
    virtual bool IsAllowedInCaverns(uint32_t equip) { return (void)equip, true; }
    // Whether the equipment may show on this level: anywhere but in a cavern, where only the
    // equipment allowed there may (without the landscape every one may).
    bool IsAllowedHere(uint32_t equip) { return !Has(kMan_Landscape) || !IsCavern() || IsAllowedInCaverns(equip); }
    virtual uint16_t GetSortKey(uint32_t equip) { return (void)equip, 10000; }
    virtual uint16_t GetPanelRow(uint32_t equip) { return (void)equip, 0; }
    // The image's UI resource id (the game's image type high); 0 none.
    virtual uint32_t GetIcon(uint32_t equip, Icon which) { return (void)equip, (void)which, 0; }
    // The UI id type of the panel's cell ids.
    virtual uint32_t GetCellIdType() { return 0; }
    virtual std::string GetPromptKey(uint32_t equip) { return (void)equip, std::string(); }
    virtual std::string GetDisplayName(uint32_t equip) { return (void)equip, std::string(); }
    // The equipment's long description (its fallback message when it has none).
    virtual std::string GetDescription(uint32_t equip) { return (void)equip, std::string(); }
    // The equipment in that slot of the team's inventory order; 50 an empty slot.
    virtual int32_t GetInventorySlotEquip(uint32_t team, uint32_t slot) { return (void)team, (void)slot, kNothing; }

    // ---- crafting ----
    virtual bool IsCraftingAllowed() { return false; }
    virtual void GetIngredients(uint32_t team, uint32_t out[4]) { (void)team, out[0] = out[1] = out[2] = out[3] = 0; }
    // Takes one of the team's four slot flags: whether it was set.
    virtual bool TakeSlotFlag(uint32_t team, uint32_t slot) { return (void)team, (void)slot, false; }
    // The team's crafted weapons: the place of the first Nothing in its list, -1 when full.
    virtual int32_t GetCraftedCount(uint32_t team) { return (void)team, 0; }
    virtual uint16_t GetCraftStatus(uint32_t team, uint32_t equip) { return (void)team, (void)equip, 0x002; }
    virtual uint16_t GetDismantleStatus(uint32_t team, uint32_t equip) { return (void)team, (void)equip, 0x002; }
    virtual uint16_t GetCancelStatus(uint32_t team) { return (void)team, 0x400; }
    // Whether the team has a crafting or dismantling task.
    virtual bool IsTeamBusy(uint32_t team) { return (void)team, false; }
    virtual bool GetRecipe(uint32_t equip, Recipe* out) { return (void)equip, (void)out, false; }
    virtual void StartCraft(uint32_t team, uint32_t equip) { (void)team, (void)equip; }
    virtual void StartDismantle(uint32_t team, uint32_t equip) { (void)team, (void)equip; }
    virtual void CancelTask(uint32_t team) { (void)team; }

    // ---- the match around the panel ----
    // Sets or clears a reason bit of the input lock, the shared part too when asked.
    virtual void SetInputLock(uint32_t reason, bool set, bool shared) { (void)reason, (void)set, (void)shared; }
    // The instant replay's weapon-panel mark (1 opened, 0 closed).
    virtual void MarkReplay(uint32_t value) { (void)value; }
    // Tells the network game that the panel was used.
    virtual void NoteWeaponPanel() {}
    // Plays a game sound event.
    virtual void PlaySound(const char* event) { (void)event; }
    // Queues a commentary line of the kind.
    virtual void QueueCommentary(uint32_t kind) { (void)kind; }
    // ---- whether the weapon panel may be shown now ----
    virtual bool HasTurnStatistics() { return false; }
    virtual bool IsNetworkGame() { return false; }
    // In a network game: this machine owns the current turn.
    virtual bool IsLocalTurn() { return false; }
    virtual bool IsCurrentTeamComputer() { return false; }
    // A turn in progress, a hot-seat turn, a retreat, or the turn's weapon used.
    virtual bool IsTurnUnderway() { return false; }
    virtual uint32_t GetMatchType() { return 0; }
    virtual bool IsRetreatTimeUp() { return false; }
    virtual bool IsActivityRunning() { return false; }
    // The in-game HUD scene's state (7 its full-screen overlay).
    virtual int32_t GetHudSceneState() { return 0; }

    // The input method used last (1 touch).
    virtual uint32_t GetLastInputMethod() { return 0; }
    virtual std::string Translate(const std::string& id) { return id; }
};
