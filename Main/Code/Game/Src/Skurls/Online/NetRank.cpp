/*
 * Registers the ranking service's class and passes the confirming of points on to the ranked-match
 * record, which holds them; the request states live in the header.
 */
#include "Skurls/Online/NetRank.h"

#include "Skurls/Online/RankedMatchResult.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_NetRank = {0x99EE9ED6, 0x70A6, 0x4CE2, {0xB8, 0x47, 0x25, 0x4B, 0xB3, 0xA4, 0x18, 0x77}};

HUX_GAME_CLASS_RECORD(NetRank, XServiceClass, Service)

NetRank::NetRank() : PublishedService(GetStaticClass()) {}

void NetRank::ConfirmPoints()
{
    RankedMatchResult::Obtain().ConfirmPoints();
}
