// The round results scene's callback: 1 entry, 2 update, 3 exit; 1 for every message. Its steps
// are RoundResultsScreen's.
#pragma once

#include <cstdint>

class cIP2_2DP;

uint32_t UICallback_RoundResults(cIP2_2DP* root, uint32_t message);
