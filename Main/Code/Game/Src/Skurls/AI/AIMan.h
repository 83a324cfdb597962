// AIMan: the computer-player service. The round logic makes it by class id when a team is
// computer-controlled and adds it to the engine's task manager, outside the game task tree;
// while it exists it is published, and the turn logic runs its turn step once per logic frame.
// Until the computer player is built it plans and does nothing.
#pragma once

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_AIMan;

class AIMan : public PublishedService<AIMan>
{
public:
    AIMan();
    // The computer player's per-frame step of the turn.
    virtual void UpdateTurn();
    // The computer player starts its thinking over after a snapshot was loaded.
    virtual void RestartAfterSnapshot() {}

    static HuxClass* GetStaticClass();

protected:
    explicit AIMan(HuxClass* record);
    ~AIMan() override = default;
};
