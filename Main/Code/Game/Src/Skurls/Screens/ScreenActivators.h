// ScreenActivators: the tests behind "m_ActivatorID", registered once by the screen-callback
// registrar. Each activator is stateless but for the content manifest's one load; the pure rules
// that several activators share are here so that the screens and their tests use the same ones.
#pragma once

#include <cstdint>

class BaseRoundStats;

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
// A medal's time is reached at or below it, by a mission not failed.
bool EarnsMedal(float elapsed, float medalTime, bool failed);
} // namespace ScreenActivators
