/*
 * Passes the scene's messages unchanged to the one shared PadPairingState instance.
 */
#include "Skurls/Screens/PadPairingScene.h"

#include "Skurls/Screens/PadPairingState.h"

uint32_t PadPairingScene(cIP2_2DP* item, uint32_t message)
{
    return PadPairingState::Get().HandleMessage(item, message);
}
