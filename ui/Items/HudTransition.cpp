/*
 * Both fades do nothing, so IsRunning always answers false.
 */
#include "ui/Items/HudTransition.h"

namespace HudTransition
{
void BeginFadeOut() {}
void BeginFadeIn() {}
bool IsRunning()
{
    return false;
}
} // namespace HudTransition
