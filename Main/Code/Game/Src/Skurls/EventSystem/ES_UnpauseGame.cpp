/*
 * Asks for an unpause only while the game is paused, and always succeeds.
 */
#include "Skurls/EventSystem/ES_UnpauseGame.h"

#include "Skurls/Flow/GamePause.h"

ES_UnpauseGame::ES_UnpauseGame()
{
    SetFunctionName("Unpause Game");
}

bool ES_UnpauseGame::Run()
{
    if (Game::IsPaused())
        Game::SetPaused(false);
    return true;
}
