#include "Skurls/Snapshot/GameSnapshot.h"

void GameSnapshot::ProcessRequests() {}
