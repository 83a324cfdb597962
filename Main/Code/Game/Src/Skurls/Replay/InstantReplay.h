// InstantReplay: the driver that turns a decision to replay the last turn into what the player
// sees. TaskMan runs one step of it at the end of every logic frame.
#pragma once

namespace InstantReplay
{
// Runs the current step, if any; true when the driver holds no level of the game pause.
bool Tick();
} // namespace InstantReplay
