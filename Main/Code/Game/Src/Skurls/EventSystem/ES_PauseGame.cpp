/*
 * Pauses the game from a script, testing first so that repeated runs add no further pause.
 */
#include "Skurls/EventSystem/ES_PauseGame.h"

#include "Skurls/Flow/GamePause.h"

ES_PauseGame::ES_PauseGame()
{
    SetFunctionName("Pause Game");
}

bool ES_PauseGame::Run()
{
    if (!Game::IsPaused())
        Game::SetPaused(true);
    return true;
}
