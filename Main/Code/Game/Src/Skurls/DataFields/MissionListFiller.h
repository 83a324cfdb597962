// MissionListFiller: the mission lists of the results and mission screens: the training,
// campaign or challenge missions of the campaign group, base ones or those of content packs, as
// mission rows, with the row the screen should select: the mission just played, the one after
// it, or the first one the primary user has not finished. The screens' list fields call it with
// their list store. Main thread.
#pragma once

#include <cstdint>

class cNDS_ID_Store;

class MissionListFiller
{
public:
    // The kinds the list is asked for; any other kind lists challenges judged by milestones.
    static constexpr uint32_t kKind_Training = 0;
    static constexpr uint32_t kKind_Campaign = 1;

    // Empties the ids and appends a "GAME_MISSION" row (group position + 1) for each listed
    // mission of the kind; contextId is the row the screen is about, selectNext asks for the row
    // after it, contentOnly lists the content packs' missions instead of the base ones. Answers
    // the position to select, 0 when nothing better is found (and for a kind with no mission).
    static int32_t FillMissionList(cNDS_ID_Store& ids, uint32_t kind, uint32_t contextId, bool selectNext,
                                   bool contentOnly);
};
