// CraftingTask: one team's crafting or dismantling job. Starting it pays the cost (or takes the
// equipment) and claims a crafting slot of the team; each turn hand-over counts it down, and at
// zero it delivers: the equipment, or the dismantle yield, with a sound and a crafting pose.
// Cancelling gives back what the start took. The crafting manager holds one per team and a
// spare that shows a network request still on its way. It lies in snapshot blocks as it is.
#pragma once

#include <cstdint>

#include "Skurls/Equip/CraftingRecipe.h"
#include "XMath/XVector.h"

class Skurl;

class CraftingTask
{
public:
    static constexpr uint32_t kMode_Craft = 0;
    static constexpr uint32_t kMode_Dismantle = 1;

    // The tally's action of a crafting event.
    static constexpr uint32_t kTally_CraftCompleted = 0;
    static constexpr uint32_t kTally_DismantleCompleted = 1;
    static constexpr uint32_t kTally_CraftStarted = 2;
    static constexpr uint32_t kTally_DismantleStarted = 3;

    // The commentary kind of a job started.
    static constexpr uint32_t kCommentary_Crafting = 24;

    // A reset task: crafting for team 0, an empty recipe, idle, no request.
    CraftingTask() { Reset(); }

    // Begins a job of the mode with a copy of the recipe, its turns to go. Without effects
    // only the task changes (the manager's prediction); else the team pays or gives up one of
    // the equipment, a crafting slot is claimed, the tallies hear of it and the commentary
    // says so.
    void Start(uint32_t mode, const CraftingRecipe& recipe, bool withoutEffects);
    // Gives back what the start took (the cost whole, or the one equipment) and goes idle;
    // an idle task is left as it is.
    void Cancel();
    // One hand-over: completes the job when its count reaches 0.
    void TurnTick();
    bool IsActive() const { return m_turns > 0; }
    void Reset();

    void SetTeam(uint32_t team) { m_team = team; }
    uint32_t GetTeam() const { return m_team; }
    uint32_t GetMode() const { return m_mode; }
    uint32_t GetTurnsRemaining() const { return m_turns; }
    const CraftingRecipe& GetRecipe() const { return m_recipe; }
    void SetRequestId(uint32_t id) { m_requestId = id; }
    uint32_t GetRequestId() const { return m_requestId; }

    // Whether the bytes (a copy from a snapshot) hold a task of the slot's team that this
    // class could have made.
    bool IsWellFormed(uint32_t team) const;

    // The creature a crafting effect of the team plays at: the current creature when it is
    // the team's, else the team's next creature, else the current one (null when none).
    static Skurl* FindEffectsCreature(uint32_t team);
    // Where such an effect plays: that creature's position; the origin with no current creature.
    static XVector2f FindEffectsPosition(uint32_t team, Skurl** creature);

private:
    void Complete();
    void GiveBack();
    void GoIdle();
    void PostTally(uint32_t action) const;
    void SayStarted() const;

    uint32_t m_mode;
    uint32_t m_team;
    CraftingRecipe m_recipe;
    uint32_t m_turns;
    uint32_t m_requestId;
};

static_assert(sizeof(CraftingTask) == 156, "a crafting task is 156 bytes in snapshots");
