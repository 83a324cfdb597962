/*
 * Answers null on every call, so callers must test the result.
 */
#include "Skurls/GameState.h"

GameState* GameState::Get()
{
    return nullptr;
}
