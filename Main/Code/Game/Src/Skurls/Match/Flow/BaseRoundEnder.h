// BaseRoundEnder: the round's judge, the ender beside the round logic that decides when a round
// is over and who won it. The match logic makes it by the class id its description names, just
// before the round logic. Each logic frame it makes the teams whose players are gone surrender,
// then, while the round has no result, tests in a fixed order: creatures unable to play,
// timeouts, crate objectives, a sole surviving alliance, nobody left. A decision waits for a
// quiet world and ends a running turn first. While it exists it is published, the derived
// enders too; its one reserved byte keeps the allocator's fill.
#pragma once

#include <cstdint>

#include "Skurls/Match/Flow/BaseFlowEnder.h"
#include "Skurls/TaskTree/PublishedInstance.h"

// The published id of this class, the match description's default round ender.
extern const CLSID CLSID_BaseRoundEnder;

class BaseRoundStats;
class BaseTurnEnder;
class BaseTurnStats;
class TeamLogic;

class BaseRoundEnder : public BaseFlowEnder, public PublishedInstance<BaseRoundEnder>
{
public:
    // The per-frame judgement; the logic step.
    float LogicUpdate();
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseRoundEnder(HuxClass* record = GetStaticClass());
    ~BaseRoundEnder() override = default;

private:
    // The steps, in the order they run; those that may decide answer true once they have.
    void SurrenderDroppedPlayers(TeamLogic* teams, BaseTurnStats* turn);
    void SurrenderStrandedAlliances(TeamLogic& teams);
    void CheckTimeouts(bool timed, TeamLogic* teams, BaseRoundStats& round, BaseTurnStats& turn);
    bool IsWorldQuiet(BaseRoundStats* round);
    // Whether the crates decided; soleSurvivorTest may be switched off.
    bool CheckCrateObjectives(TeamLogic* teams, BaseRoundStats* round, bool& soleSurvivorTest);
    bool CheckSoleSurvivor(TeamLogic& teams, BaseRoundStats* round);
    void CheckNoSurvivors(TeamLogic& teams, BaseRoundStats* round);
    // Result 3 on the turn ender, when one exists.
    static void EndTurn();

    // Never written.
    uint8_t m_reserved;
};
