// A weapon-panel game link made of plain tables, for tests of the panel's items and hooks:
// each answer reads a field the test sets, and each request the items make is recorded.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/WeaponPanel/cIP2_WP_GameLink.h"

// Answers the weapon panel's questions from public fields and keeps the requests made of it, so a
// test can set up a match by assignment and compare the outcome afterwards. Lookups by weapon go
// through Find, which supplies a default for keys the test left out, so only the exceptions need
// entering. Most requests become one line of text in calls, in the order they were made, while
// requested items go to a list of their own. InstalledLink makes the fake the current link for a
// scope.
struct FakeGameLink : cIP2_WP_GameLink
{
    static constexpr uint32_t kAll = 0x3FF;
    uint32_t managers = kAll;
    int32_t panelTeam = 0;
    int32_t currentTeam = 0;
    // Keyed by team, then equip; an absent pair answers 0, so a weapon has no ammo until a test
    // gives it some.
    std::map<std::pair<uint32_t, uint32_t>, uint8_t> ammo;
    std::map<std::pair<uint32_t, uint32_t>, uint8_t> delay;
    std::map<uint32_t, uint16_t> sortKey;  // absent: 10000
    std::map<uint32_t, uint16_t> panelRow; // absent: 0
    std::map<uint32_t, uint32_t> icon;     // absent: 1000 + equip
    std::map<uint32_t, bool> caverns;      // absent: allowed
    std::map<uint32_t, bool> chains;       // absent: may chain
    std::map<uint32_t, bool> selectable;   // absent: may select
    std::map<uint32_t, bool> actorUses;    // absent: may use
    // An absent equip makes GetRecipe return false and leave the caller's Recipe untouched.
    std::map<uint32_t, Recipe> recipes;
    std::map<uint32_t, std::string> descriptions;
    // Indexed by slot and the same for every team: with {5, 9}, slot 1 answers 9 and slot 2
    // answers kNothing.
    std::vector<int32_t> inventory; // absent slots: Nothing
    std::map<uint32_t, uint16_t> craftStatus, dismantleStatus;
    uint16_t cancelStatus = 0;
    uint32_t ingredients[4] = {0, 0, 0, 0};
    // Used up by reading: TakeSlotFlag sets the entry back to false, so a test can check here
    // whether a flag was taken.
    bool slotFlags[4] = {false, false, false, false};
    bool hadTurn = true;
    bool usedWeapon = false;
    bool creature = true;
    bool creatureActive = true;
    bool inVehicle = false;
    bool actor = true;
    uint32_t gadgetKind = 0;
    int32_t gadgetEquip = kNothing;
    bool cavern = false;
    bool craftingAllowed = false;
    int32_t craftedCount = 0;
    bool busy = false;
    uint32_t lastInput = 0;
    // The cells' id type: the weapon panel's item type, as the game gives it.
    uint32_t cellIdType = 7028;
    // A local turn under way, the HUD scene showing the match: the panel may be used.
    bool turnStatistics = true;
    bool networkGame = false;
    bool localTurn = true;
    bool computerTeam = false;
    bool turnUnderway = true;
    uint32_t matchType = 0;
    bool retreatUp = false;
    bool activity = false;
    int32_t hudState = 0;

    // What the items asked for.
    std::vector<uint32_t> requested;
    std::vector<std::string> calls; // "lock 0 1 1", "replay 1", "notice", "sound x", "commentary 34", ...

    uint32_t GetManagers() override { return managers; }
    int32_t GetPanelTeam() override { return panelTeam; }
    int32_t GetCurrentTeam() override { return currentTeam; }
    // The braced pair takes its type from the table's key, and the uint8_t cast is needed because
    // Find deduces V from both the table and the default.
    uint8_t GetAmmo(uint32_t team, uint32_t equip) override { return Find(ammo, {team, equip}, uint8_t(0)); }
    uint8_t GetDelay(uint32_t team, uint32_t equip) override { return Find(delay, {team, equip}, uint8_t(0)); }
    bool HasHadTurn(uint32_t) override { return hadTurn; }
    bool HasUsedWeapon() override { return usedWeapon; }
    bool MaySelect(uint32_t, uint32_t equip) override { return Find(selectable, equip, true); }
    bool HasCurrentCreature() override { return creature; }
    bool IsCurrentCreatureActive() override { return creatureActive; }
    bool IsCurrentCreatureInVehicle() override { return inVehicle; }
    bool HasCurrentActor() override { return actor; }
    bool CanActorUse(uint32_t equip) override { return Find(actorUses, equip, true); }
    uint32_t GetCurrentGadgetKind() override { return gadgetKind; }
    int32_t GetCurrentGadgetEquip() override { return gadgetEquip; }
    bool CanGadgetChainTo(uint32_t equip) override { return Find(chains, equip, true); }
    // Kept apart from calls, so the order between an item request and the other requests is not
    // recorded.
    void RequestItem(uint32_t equip) override { requested.push_back(equip); }
    bool IsCavern() override { return cavern; }
    bool IsAllowedInCaverns(uint32_t equip) override { return Find(caverns, equip, true); }
    uint16_t GetSortKey(uint32_t equip) override { return Find(sortKey, equip, uint16_t(10000)); }
    uint16_t GetPanelRow(uint32_t equip) override { return Find(panelRow, equip, uint16_t(0)); }
    uint32_t GetIcon(uint32_t equip, Icon which) override
    {
        // The icon table overrides only the available icon. Other kinds are computed so that each
        // has its own range: for equip 7, a kind of value 2 gives 2000 + 2000 + 7 = 4007.
        return which == kIcon_Available ? Find(icon, equip, 1000 + equip) : 2000 + 1000 * which + equip;
    }
    std::string GetPromptKey(uint32_t equip) override { return "Prompt" + std::to_string(equip); }
    std::string GetDisplayName(uint32_t equip) override { return "Name" + std::to_string(equip); }
    std::string GetDescription(uint32_t equip) override { return Find(descriptions, equip, std::string()); }
    int32_t GetInventorySlotEquip(uint32_t, uint32_t slot) override
    {
        return slot < inventory.size() ? inventory[slot] : kNothing;
    }
    bool IsCraftingAllowed() override { return craftingAllowed; }
    void GetIngredients(uint32_t, uint32_t out[4]) override
    {
        for (int i = 0; i < 4; ++i)
            out[i] = ingredients[i];
    }
    // Returns the old value and stores false in one step. The slot is not checked, so it must be
    // below 4.
    bool TakeSlotFlag(uint32_t, uint32_t slot) override { return std::exchange(slotFlags[slot], false); }
    int32_t GetCraftedCount(uint32_t) override { return craftedCount; }
    uint16_t GetCraftStatus(uint32_t, uint32_t equip) override { return Find(craftStatus, equip, uint16_t(0)); }
    uint16_t GetDismantleStatus(uint32_t, uint32_t equip) override { return Find(dismantleStatus, equip, uint16_t(0)); }
    uint16_t GetCancelStatus(uint32_t) override { return cancelStatus; }
    bool IsTeamBusy(uint32_t) override { return busy; }
    bool GetRecipe(uint32_t equip, Recipe* out) override
    {
        const auto at = recipes.find(equip);
        if (at == recipes.end())
            return false;
        *out = at->second;
        return true;
    }
    void StartCraft(uint32_t team, uint32_t equip) override { Call("craft", team, equip); }
    void StartDismantle(uint32_t team, uint32_t equip) override { Call("dismantle", team, equip); }
    void CancelTask(uint32_t team) override { Call("cancel", team); }
    // The two bools are written as 0 or 1: reason 0, set false and shared true reads "lock 0 0 1".
    void SetInputLock(uint32_t reason, bool set, bool shared) override { Call("lock", reason, set, shared); }
    void MarkReplay(uint32_t value) override { Call("replay", value); }
    void NoteWeaponPanel() override { calls.push_back("notice"); }
    void PlaySound(const char* event) override { calls.push_back(std::string("sound ") + event); }
    void QueueCommentary(uint32_t kind) override { Call("commentary", kind); }
    uint32_t GetLastInputMethod() override { return lastInput; }
    // Keeps what follows the last dot, so "a.b.Go" gives "Go". Without a dot rfind returns npos,
    // and npos + 1 wraps to 0, which keeps the whole id.
    std::string Translate(const std::string& id) override { return id.substr(id.rfind('.') + 1); }
    uint32_t GetCellIdType() override { return cellIdType; }
    bool HasTurnStatistics() override { return turnStatistics; }
    bool IsNetworkGame() override { return networkGame; }
    bool IsLocalTurn() override { return localTurn; }
    bool IsCurrentTeamComputer() override { return computerTeam; }
    bool IsTurnUnderway() override { return turnUnderway; }
    uint32_t GetMatchType() override { return matchType; }
    bool IsRetreatTimeUp() override { return retreatUp; }
    bool IsActivityRunning() override { return activity; }
    int32_t GetHudSceneState() override { return hudState; }

    // Joins the name and its arguments with single spaces; the comma fold runs left to right, so
    // they keep their order. Each is cast to uint32_t first, so a -1 would appear as 4294967295.
    template <class... Args> void Call(const char* what, Args... args)
    {
        std::string text = what;
        ((text += " " + std::to_string(uint32_t(args))), ...);
        calls.push_back(text);
    }
    // Returns a copy, because the default is usually a temporary that would not outlive the call.
    // The default must have exactly the table's value type, or deducing V fails; hence casts such
    // as uint16_t(0) at the callers.
    template <class K, class V> static V Find(const std::map<K, V>& table, const K& key, V otherwise)
    {
        const auto at = table.find(key);
        return at != table.end() ? at->second : otherwise;
    }
};

// Installs a fake link for the scope of a test.
struct InstalledLink
{
    // Holds no ownership, so the link has to be declared before this object and thus outlive it.
    // The destructor installs null, not the previous link, so after a nested scope ends the outer
    // one has no link either.
    explicit InstalledLink(cIP2_WP_GameLink* link) { cIP2_WP_GameLink::Install(link); }
    ~InstalledLink() { cIP2_WP_GameLink::Install(nullptr); }
};
