// The pad pairing scene: a second player joins the local game from a game pad. Message 1
// enters, 2 waits for the pad and seats the player, 3 leaves; every message answers 1.
#pragma once

#include <cstdint>

class cIP2_2DP;

uint32_t PadPairingScene(cIP2_2DP* item, uint32_t message);
