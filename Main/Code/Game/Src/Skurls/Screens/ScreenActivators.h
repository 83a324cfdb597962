// ScreenActivators: the tests behind "m_ActivatorID", registered once by the screen-callback
// registrar. Each activator is stateless but for the content manifest's one load; the pure rules
// that several activators share are here so that the screens and their tests use the same ones.
#pragma once

#include <cstdint>

class BaseRoundStats;
class cIP2_2DP;

namespace ScreenActivators
{
// The team with the single highest health among the first count teams (the first strict
// maximum of the scan); -1 when the maximum is 0 or another team shares it.
int32_t SoleHealthLeader(const BaseRoundStats& round, uint32_t count);
// Whether the name, lower-cased, holds the tag of the language index ("[en]" for 0 and 1 ...
// "[chs]" for 11); false for any other index and for a null name.
bool NameHasLanguageTag(const char* name, uint32_t language);
// Whether the name, lower-cased, holds "[ios]" and, while the last input was touch (4), not
// "[pad]".
bool NameShowsOnIos(const char* name, uint32_t lastInputMethod);
// A shown row item bound to a data parent's rows: its entry (its row index plus the parent's
// first shown entry) and the parent's entry count. False for a hidden item, one without a row
// index (-1) or without its data parent.
bool DataRowOf(cIP2_2DP* item, int32_t* row, int32_t* count);
// The item shows the last entry of its data parent.
bool IsLastDataRow(cIP2_2DP* item);
// The HUD's controls are not for this player now: creatures are being placed, a computer
// plays the turn offline, another machine owns it online, or between turns out of the hot seat.
bool IsTurnNotPlayable();
// A medal's time is reached at or below it, by a mission not failed.
bool EarnsMedal(float elapsed, float medalTime, bool failed);
} // namespace ScreenActivators
