// The marks the front end's screens and flow questions share: the screen a return goes back to
// (0 none, 1 and 2 the two tabs of the tabs screen, others the questions' own) and whether the
// title is ready to be entered again. Reset puts both back as at program start.
#pragma once

#include <cstdint>

namespace FrontEndMarks
{
int32_t GetReturnTarget();
void SetReturnTarget(int32_t target);
bool IsTitleReady();
void SetTitleReady(bool ready);
void Reset();
} // namespace FrontEndMarks
