#include "Skurls/Replay/InstantReplay.h"

namespace InstantReplay
{
bool Tick()
{
    return true;
}
} // namespace InstantReplay
