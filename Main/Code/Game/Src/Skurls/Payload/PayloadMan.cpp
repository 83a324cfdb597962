#include "Skurls/Payload/PayloadMan.h"

#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_PayloadMan = {0x2D7F4E18, 0x6A93, 0x4B5C, {0xB1, 0x0E, 0x58, 0xC3, 0x9A, 0x27, 0xD4, 0x61}};

HUX_GAME_CLASS_RECORD(PayloadMan, XEntityClass, BaseManager)

IXUnknown* PayloadMan::Create()
{
    return static_cast<IXSerializable*>(new PayloadMan);
}

PayloadMan::PayloadMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

BasePayload* PayloadMan::GetFirstPayload(uint32_t)
{
    return nullptr;
}

uint32_t PayloadMan::GetLivePayloads(uint32_t, BasePayload**, uint32_t)
{
    return 0;
}

bool PayloadMan::SpawnLandscapeObject(const PayloadSpawnDesc&, bool, bool, uint32_t)
{
    return false;
}

void PayloadMan::RequestRetreat(uint32_t)
{
    if (IsSimulated() != 0)
        return;
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        turn->SetRetreatRequested(true);
}

uint32_t PayloadMan::GetObjectPayloadCount()
{
    return 0;
}

uint32_t PayloadMan::GetObjectPayloadHandle(uint32_t)
{
    return 0;
}

int32_t PayloadMan::GetPayloadTeam(uint32_t)
{
    return 4;
}

int32_t PayloadMan::GetPayloadCollisionGroup(uint32_t)
{
    return 0;
}

bool PayloadMan::GetPayloadWorldPosition(uint32_t, XVector2f*)
{
    return false;
}

bool PayloadMan::IsPayloadKindReady(uint32_t)
{
    return true;
}

void PayloadMan::GetInputClaims(PayloadInputQuery*) {}

uint32_t PayloadMan::CreatePayload(const PayloadSpawnDesc&)
{
    return 0;
}

BasePayload* PayloadMan::GetPrototype(uint32_t)
{
    return nullptr;
}
