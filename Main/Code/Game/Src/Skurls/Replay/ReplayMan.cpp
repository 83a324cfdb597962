#include "Skurls/Replay/ReplayMan.h"

ReplayMan* ReplayMan::GetInstance()
{
    return nullptr;
}

void ReplayMan::FeedFrame() {}

void ReplayMan::EndFrame() {}
