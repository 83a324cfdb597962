// ProgramMatchLoadingPorts: the loading scenes' ports as the program answers them, through the
// game's lobby, landscape generator, world system, theme resources, files and game flow.
// MatchLoadingPorts::Get answers this one while no other is installed. Where a service the
// scenes ask for is not part of the program yet, its port does what that service would do for
// an offline match on one machine (nothing to receive, nobody to mute).
#pragma once

#include "Skurls/Screens/MatchLoadingPorts.h"

MatchLoadingPorts& GetProgramMatchLoadingPorts();
