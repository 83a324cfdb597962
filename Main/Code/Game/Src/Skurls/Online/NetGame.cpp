#include "Skurls/Online/NetGame.h"

void NetGame::ResetFrameCounter() {}
void NetGame::ApplyReceivedEvents() {}
void NetGame::Send() {}
void NetGame::LateUpdate() {}
void NetGame::RenderUpdate() {}
