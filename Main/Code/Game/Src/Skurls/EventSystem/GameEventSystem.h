// GameEventSystem: what the game gives the mission event system at start-up, before the first
// reset: the filler of the script-function registry (the game's functions, by kind and index),
// the reader of the "?ESDebug" game variable, and the pen its debug overlay draws with (the game's
// font manager, the current display and the named render pass). Installed once per process by
// the application's start-up, beside the id resolvers.
#pragma once

class ES_AvatarRegistrySystem;
class ES_DebugPen;

namespace GameEventSystem
{
// Installs the filler, the switch reader and the pen; later calls change nothing.
void Install();
// The game's functions into the registry, in the order of their kinds' tables.
void FillRegistry(ES_AvatarRegistrySystem& registry);
// The pen over the game's fonts and displays.
ES_DebugPen& GetPen();
} // namespace GameEventSystem
