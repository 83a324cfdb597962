/*
 * Passes scene messages to the one RoundResultsScreen; an entry with a null root is dropped, and
 * unlisted messages do nothing.
 */
#include "Skurls/Screens/RoundResultsScene.h"

#include "Skurls/Screens/RoundResultsScreen.h"
#include "ui/Items/cIP2_2DP.h"

uint32_t UICallback_RoundResults(cIP2_2DP* root, uint32_t message)
{
    RoundResultsScreen& screen = RoundResultsScreen::Get();
    if (message == 1 && root != nullptr)
        screen.OnEnter(root);
    else if (message == 2)
        screen.OnUpdate();
    else if (message == 3)
        screen.OnExit();
    return 1;
}
