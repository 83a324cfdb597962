// cIP2_InputGroups: the UI's input groups, 33 on/off switches for each of the 12 local users,
// which screens turn on and off as they come and go (the in-match HUD and its pause menu). They
// are a record of their own, apart from the 2D input system's actions: a screen switching a
// group off never silences a button that it or a later screen acts on. Process-wide, all off
// from the start and again when the 2D system is cleared. Main thread only.
#pragma once

#include <cstdint>

class cIP2_InputGroups
{
public:
    static constexpr int32_t kGroups = 33;
    static constexpr int32_t kUsers = 12;

    // Group N for every user; a group outside 0..32 is ignored.
    static void Enable(int32_t group);
    static void Disable(int32_t group);
    static void DisableAll();
    // False outside the table.
    static bool IsEnabled(int32_t group, int32_t user);
};
