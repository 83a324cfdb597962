#include "Skurls/Online/NetGame.h"

void NetGame::ResetFrameCounter() {}
void NetGame::ApplyReceivedEvents() {}
void NetGame::Send() {}
void NetGame::LateUpdate() {}
void NetGame::RenderUpdate() {}

namespace
{
NetGame::SyncLog* s_pSyncLog = nullptr;
}

void NetGame::SetSyncLog(SyncLog* log)
{
    s_pSyncLog = log;
}

void NetGame::LogSyncPoint(const char* text, uint32_t value, const void* object)
{
    if (s_pSyncLog != nullptr)
        s_pSyncLog->LogSyncPoint(text, value, object);
}
