// The "Game" module: the game's record and log context, and the line writers the game's
// start-up and application use.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_Game;
extern HuxModule g_GameModule;
extern XUnitContext g_GameUnitContext;

void GameLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The text as it is (its own line ends) on the game's debug output.
void GameDebugPrint(const char* text);
void GameLogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void GameLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
