// WeaponPanelLink: the game's answers to the weapon-panel items and hooks: the team logic,
// the turn and round statistics, the creature, gadget and crafting managers, the landscape,
// the equipment's panel data, the input lock, the replay mark, sounds and commentary, each
// asked of the live manager and missing while it is not there. The game flow installs one
// when it registers the weapon-panel items; it lives for the process. Main thread.
#pragma once

#include "ui/WeaponPanel/cIP2_WP_GameLink.h"

class WeaponPanelLink : public cIP2_WP_GameLink
{
public:
    // The process's link, installed as the items' link (once; again: nothing changes).
    static void InstallForProcess();

    uint32_t GetManagers() override;
    int32_t GetPanelTeam() override;
    int32_t GetCurrentTeam() override;
    uint8_t GetAmmo(uint32_t team, uint32_t equip) override;
    uint8_t GetDelay(uint32_t team, uint32_t equip) override;
    bool HasHadTurn(uint32_t team) override;
    bool HasUsedWeapon() override;
    bool MaySelect(uint32_t team, uint32_t equip) override;
    bool HasCurrentCreature() override;
    bool IsCurrentCreatureActive() override;
    bool IsCurrentCreatureInVehicle() override;
    bool HasCurrentActor() override;
    bool CanActorUse(uint32_t equip) override;
    uint32_t GetCurrentGadgetKind() override;
    int32_t GetCurrentGadgetEquip() override;
    bool CanGadgetChainTo(uint32_t equip) override;
    void RequestItem(uint32_t equip) override;
    bool IsCavern() override;
    bool IsAllowedInCaverns(uint32_t equip) override;
    uint16_t GetSortKey(uint32_t equip) override;
    uint16_t GetPanelRow(uint32_t equip) override;
    uint32_t GetIcon(uint32_t equip, Icon which) override;
    // The weapon panel's item type: a cell id with an empty half is an empty cell.
    uint32_t GetCellIdType() override;
    std::string GetPromptKey(uint32_t equip) override;
    std::string GetDisplayName(uint32_t equip) override;
    std::string GetDescription(uint32_t equip) override;
    int32_t GetInventorySlotEquip(uint32_t team, uint32_t slot) override;
    bool IsCraftingAllowed() override;
    void GetIngredients(uint32_t team, uint32_t out[4]) override;
    bool TakeSlotFlag(uint32_t team, uint32_t slot) override;
    int32_t GetCraftedCount(uint32_t team) override;
    uint16_t GetCraftStatus(uint32_t team, uint32_t equip) override;
    uint16_t GetDismantleStatus(uint32_t team, uint32_t equip) override;
    uint16_t GetCancelStatus(uint32_t team) override;
    bool IsTeamBusy(uint32_t team) override;
    bool GetRecipe(uint32_t equip, Recipe* out) override;
    void StartCraft(uint32_t team, uint32_t equip) override;
    void StartDismantle(uint32_t team, uint32_t equip) override;
    void CancelTask(uint32_t team) override;
    void SetInputLock(uint32_t reason, bool set, bool shared) override;
    void MarkReplay(uint32_t value) override;
    void NoteWeaponPanel() override;
    void PlaySound(const char* event) override;
    void QueueCommentary(uint32_t kind) override;
    uint32_t GetLastInputMethod() override;
    std::string Translate(const std::string& id) override;
    bool HasTurnStatistics() override;
    bool IsNetworkGame() override;
    bool IsLocalTurn() override;
    bool IsCurrentTeamComputer() override;
    bool IsTurnUnderway() override;
    uint32_t GetMatchType() override;
    bool IsRetreatTimeUp() override;
    bool IsActivityRunning() override;
    int32_t GetHudSceneState() override;
};
