/*
 * Keeps one process-wide on/off table, a row a group and a column a user. Writes go through
 * SetGroup, which sets a whole row, so a group's users change together, while IsEnabled reads a
 * single cell.
 */
#include "ui/Items/cIP2_InputGroups.h"

namespace
{
bool (&Switches())[cIP2_InputGroups::kGroups][cIP2_InputGroups::kUsers]
{
    static bool switches[cIP2_InputGroups::kGroups][cIP2_InputGroups::kUsers] = {};
    return switches;
}

void SetGroup(int32_t group, bool on)
{
    // Tested before the row is taken, so -1 or 33 does not index outside the table.
    if (group < 0 || group >= cIP2_InputGroups::kGroups)
        return;
    for (bool& user : Switches()[group])
        user = on;
}
} // namespace

void cIP2_InputGroups::Enable(int32_t group)
{
    SetGroup(group, true);
}

void cIP2_InputGroups::Disable(int32_t group)
{
    SetGroup(group, false);
}

void cIP2_InputGroups::DisableAll()
{
    for (int32_t group = 0; group < kGroups; ++group)
        SetGroup(group, false);
}

bool cIP2_InputGroups::IsEnabled(int32_t group, int32_t user)
{
    if (group < 0 || group >= kGroups || user < 0 || user >= kUsers)
        return false;
    return Switches()[group][user];
}
