/*
 * Connects the game to the mission event system by handing it three things: a function that fills
 * the script-function registry, a reader for the debug switch and a pen for debug text. Install
 * passes them over without running the filler or the reader itself. The registry's rows pair a
 * kind and an index with a creator, and the creators shown in the script-function classes allocate
 * a new object per call. The pen draws through the game's fonts into a layer of the current scene
 * script.
 */
#include "Skurls/EventSystem/GameEventSystem.h"

#include "Skurls/App/GameVars.h"
#include "Skurls/EventSystem/ES_AlterInventory.h"
#include "Skurls/EventSystem/ES_AlterWind.h"
#include "Skurls/EventSystem/ES_BarrelSpawner.h"
#include "Skurls/EventSystem/ES_CheckXPositionQueriest.h"
#include "Skurls/EventSystem/ES_CheckYPositionQueriest.h"
#include "Skurls/EventSystem/ES_CollectedQuerist.h"
#include "Skurls/EventSystem/ES_ControlFlowJump.h"
#include "Skurls/EventSystem/ES_ControlFlowRestart.h"
#include "Skurls/EventSystem/ES_CrateSpawnerFunction.h"
#include "Skurls/EventSystem/ES_DelayQuerist.h"
#include "Skurls/EventSystem/ES_DisplayCommentaryMessage.h"
#include "Skurls/EventSystem/ES_EndMission.h"
#include "Skurls/EventSystem/ES_EventQuerist.h"
#include "Skurls/EventSystem/ES_HasAnimFinished.h"
#include "Skurls/EventSystem/ES_HasEquipped.h"
#include "Skurls/EventSystem/ES_HealthCompare.h"
#include "Skurls/EventSystem/ES_HealthQuerist.h"
#include "Skurls/EventSystem/ES_InStaticGunQuerist.h"
#include "Skurls/EventSystem/ES_InVehicleQuerist.h"
#include "Skurls/EventSystem/ES_IsCraftingQueriest.h"
#include "Skurls/EventSystem/ES_IsDeadQuerist.h"
#include "Skurls/EventSystem/ES_IsDismantlingQueriest.h"
#include "Skurls/EventSystem/ES_IsEquipInUse.h"
#include "Skurls/EventSystem/ES_IsGoingToDieQuerist.h"
#include "Skurls/EventSystem/ES_IsTeamsTurn.h"
#include "Skurls/EventSystem/ES_IsValidEntity.h"
#include "Skurls/EventSystem/ES_MineSpawner.h"
#include "Skurls/EventSystem/ES_PauseGame.h"
#include "Skurls/EventSystem/ES_PauseSequence.h"
#include "Skurls/EventSystem/ES_PlayHUXAnimation.h"
#include "Skurls/EventSystem/ES_PlaySound.h"
#include "Skurls/EventSystem/ES_RespawnNode.h"
#include "Skurls/EventSystem/ES_RoundEndedQuerist.h"
#include "Skurls/EventSystem/ES_SetRoundTime.h"
#include "Skurls/EventSystem/ES_SetSequencePosition.h"
#include "Skurls/EventSystem/ES_SetTimeScale.h"
#include "Skurls/EventSystem/ES_SetTurnTime.h"
#include "Skurls/EventSystem/ES_SetVisibility.h"
#include "Skurls/EventSystem/ES_StopHUXAnimation.h"
#include "Skurls/EventSystem/ES_SuddenDeath.h"
#include "Skurls/EventSystem/ES_TargetSpawner.h"
#include "Skurls/EventSystem/ES_TransientParticle.h"
#include "Skurls/EventSystem/ES_TriggerExplosion.h"
#include "Skurls/EventSystem/ES_TurnQuerist.h"
#include "Skurls/EventSystem/ES_UnlockMission.h"
#include "Skurls/EventSystem/ES_UnpauseGame.h"
#include "Skurls/EventSystem/ES_VehicleSpawnerFunction.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Events/ES_AvatarRegistrySystem.h"
#include "WorldSystem/Events/ES_DebugPen.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneScript.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
// Draws debug text with a font and a layer that Select looks up and the later calls reuse.
// DrawText and GetTextWidth use the font without a null check, so they may be called only after
// Select has returned true.
class FontPen final : public ES_DebugPen
{
public:
    // The lines go into a UI layer, which shows the 2D system's virtual screen: they are placed
    // in its units (the display's pixels put them off a screen wider than the design).
    bool GetDisplaySize(float* width, float* height) override
    {
        const cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished();
        // Without a 2D system the outputs are left unwritten, so a caller must not read them after
        // false.
        if (ui == nullptr)
            return false;
        *width = ui->GetScreenSize().width;
        *height = ui->GetScreenSize().height;
        return true;
    }

    // Looks up the font by name and pixel size and the layer by pass name. Both members are
    // overwritten by each call, so a failed Select also drops the previous choice and may leave
    // the font null.
    bool Select(const char* font, uint32_t pixelSize, const char* pass) override
    {
        FM_FontManager* fonts = FM_FontManager::GetPublished();
        m_font = fonts != nullptr ? fonts->FindFont(font, pixelSize) : nullptr;
        XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
        const SceneScript* script = renderer != nullptr ? renderer->GetSceneScript() : nullptr;
        // The layer index comes from the scene script in use now, so it has to be looked up again
        // after the script changes.
        m_layer = script != nullptr ? script->GetLayerIndex(pass) : -1;
        // Both halves are needed: a font without a layer has nowhere to draw, and a layer without
        // a font nothing to draw with. Layer 0 is valid; a negative index means none.
        return m_font != nullptr && m_layer >= 0;
    }

    void DrawText(const char* text, float x, float y, int32_t sort, const float colour[4]) override
    {
        // The box and the alignment are kept on the font object, not passed with the call. They
        // are cleared before each line so that values set by another user of the same font do not
        // shift or clip the text.
        m_font->boxLeft = m_font->boxTop = m_font->boxRight = m_font->boxBottom = 0.0f;
        m_font->horizontalAlignment = 0;
        m_font->DrawText(m_layer, sort, text, colour, false, x, y);
    }

    // Measured with the same false flag that DrawText passes, so that width and drawn text agree.
    uint32_t GetTextWidth(const char* text) override { return m_font->GetTextWidth(text, false); }

private:
    // Borrowed from the font manager; the pen never frees it.
    FM_Font* m_font = nullptr;
    int32_t m_layer = -1;
};

// Reads the debug game variable into value. The return tells whether the read succeeded, not
// whether debugging is on, so a caller must check it before using value.
bool ReadDebugSwitch(bool* value)
{
    return SUCCEEDED(GameVars::ToBool("?ESDebug", value));
}
} // namespace

namespace GameEventSystem
{
// Registers the game's script functions from one table, row by row. A new function needs its
// header included above and a row here with an index not yet used within its kind.
void FillRegistry(ES_AvatarRegistrySystem& registry)
{
    // Each kind in index order; the conditions follow the actions.
    struct Row
    {
        uint16_t type;
        // Counted from 1 separately for each kind, so kind and index together identify a function:
        // index 1 is Spawn Crate among the spawners, Jump in the flow kind, Explosion among the
        // actors and Check Turn among the querists.
        uint32_t index;
        // The name given to the registry, which need not equal the one the function's constructor
        // sets: actor 9 is Unpause The Game here and Unpause Game in its class.
        const char* name;
        ES_AvatarRegistrySystem::Creator creator;
    };
    constexpr uint16_t kSpawner = ES_AvatarRegistrySystem::kType_Spawner;
    constexpr uint16_t kFlow = ES_AvatarRegistrySystem::kType_Flow;
    constexpr uint16_t kActor = ES_AvatarRegistrySystem::kType_Actor;
    constexpr uint16_t kQuerist = ES_AvatarRegistrySystem::kType_Querist;
    // The indices are written out, so moving a row does not renumber it, while changing a number
    // makes that index stand for another function. The table is static, and its names are string
    // literals that last as long as the process.
    static const Row rows[] = {
        {kSpawner, 1, "Spawn Crate", &ES_CrateSpawnerFunction::Make},
        {kSpawner, 2, "Spawn Mine", &ES_MineSpawner::Make},
        {kSpawner, 3, "Spawn Barrel", &ES_BarrelSpawner::Make},
        {kSpawner, 4, "Spawn Target", &ES_TargetSpawner::Make},
        {kSpawner, 5, "Spawn Vehicle", &ES_VehicleSpawnerFunction::Make},
        {kFlow, 1, "Jump", &ES_ControlFlowJump::Make},
        {kFlow, 2, "Restart", &ES_ControlFlowRestart::Make},
        {kActor, 1, "Explosion", &ES_TriggerExplosion::Make},
        {kActor, 2, "End Mission", &ES_EndMission::Make},
        {kActor, 3, "Display Message", &ES_DisplayCommentaryMessage::Make},
        {kActor, 4, "Trigger Sudden Death", &ES_SuddenDeath::Make},
        {kActor, 5, "Spawn Transient Particle", &ES_TransientParticle::Make},
        {kActor, 6, "Edit Inventory", &ES_AlterInventory::Make},
        {kActor, 7, "Set Time Scale", &ES_SetTimeScale::Make},
        {kActor, 8, "Pause The Game", &ES_PauseGame::Make},
        {kActor, 9, "Unpause The Game", &ES_UnpauseGame::Make},
        {kActor, 10, "Set Round Timer", &ES_SetRoundTime::Make},
        {kActor, 11, "Set Turn Timer", &ES_SetTurnTime::Make},
        {kActor, 12, "Alter Wind", &ES_AlterWind::Make},
        {kActor, 13, "Play Sound", &ES_PlaySound::Make},
        {kActor, 14, "Respawn Node", &ES_RespawnNode::Make},
        {kActor, 15, "Set Visibility", &ES_SetVisibility::Make},
        {kActor, 16, "Play HUX Animation", &ES_PlayHUXAnimation::Make},
        {kActor, 17, "Stop HUX Animation", &ES_StopHUXAnimation::Make},
        {kActor, 18, "Unlock Mission", &ES_UnlockMission::Make},
        {kActor, 19, "Pause Sequence", &ES_PauseSequence::Make},
        {kActor, 20, "Set Sequence Position", &ES_SetSequencePosition::Make},
        {kQuerist, 1, "Check Turn", &ES_TurnQuerist::Make},
        {kQuerist, 2, "Check Health", &ES_HealthQuerist::Make},
        {kQuerist, 3, "Compare Health", &ES_HealthCompare::Make},
        {kQuerist, 4, "Check Collected", &ES_CollectedQuerist::Make},
        {kQuerist, 5, "Delay", &ES_DelayQuerist::Make},
        {kQuerist, 6, "Is Dead", &ES_IsDeadQuerist::Make},
        {kQuerist, 7, "Is in Vehicle", &ES_InVehicleQuerist::Make},
        {kQuerist, 8, "Is in Static Gun", &ES_InStaticGunQuerist::Make},
        {kQuerist, 9, "Has Round Ended", &ES_RoundEndedQuerist::Make},
        {kQuerist, 10, "Check Trigger Event", &ES_EventQuerist::Make},
        {kQuerist, 11, "Is Going To Die", &ES_IsGoingToDieQuerist::Make},
        {kQuerist, 12, "Check Equipped Weapon", &ES_HasEquipped::Make},
        {kQuerist, 13, "Has Animation Finished", &ES_HasAnimFinished::Make},
        {kQuerist, 14, "Is Crafting", &ES_IsCraftingQueriest::Make},
        {kQuerist, 15, "Is Dismantling", &ES_IsDismantlingQueriest::Make},
        {kQuerist, 16, "Is Teams Turn", &ES_IsTeamsTurn::Make},
        {kQuerist, 17, "Check X Position", &ES_CheckXPositionQueriest::Make},
        {kQuerist, 18, "Check Y Position", &ES_CheckYPositionQueriest::Make},
        {kQuerist, 19, "Is Valid Entity", &ES_IsValidEntity::Make},
        {kQuerist, 20, "Is Equip In Use", &ES_IsEquipInUse::Make},
    };
    for (const Row& row : rows)
        registry.Register(row.type, row.index, row.name, row.creator);
}

ES_DebugPen& GetPen()
{
    // Built on the first call and kept until the process ends, so the address given to the event
    // system stays valid.
    static FontPen pen;
    return pen;
}

void Install()
{
    // Only the function's address is passed; the rows are registered when the event system calls
    // it.
    ES_AvatarRegistrySystem::SetFiller(&FillRegistry);
    ES_System::SetDebugSwitch(&ReadDebugSwitch);
    ES_System::SetDebugPen(&GetPen());
}
} // namespace GameEventSystem
