/*
 * Gives the pause notification an empty body, so pausing changes nothing here.
 */
#include "WorldSystem/WS_CollisionManager.h"

void WS_CollisionManager::OnGamePaused(bool) {}
