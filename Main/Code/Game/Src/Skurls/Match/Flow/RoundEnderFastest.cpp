/*
 * Supplies the class id, factory and snapshot block of a round ender that inherits its judging;
 * its initialisation calls TaskObject's directly, so whatever the classes in between do there is
 * passed over.
 */
#include "Skurls/Match/Flow/RoundEnderFastest.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_RoundEnderFastest = {
    0xCDC2E4DB, 0x2EFF, 0x4B5E, {0xB5, 0x03, 0xBA, 0x90, 0xD1, 0xB2, 0x71, 0x8D}};

HUX_GAME_CLASS_RECORD(RoundEnderFastest, XEntityClass, BaseRoundEnder)

IXUnknown* RoundEnderFastest::Create()
{
    return static_cast<IXSerializable*>(new RoundEnderFastest);
}

RoundEnderFastest::RoundEnderFastest(HuxClass* record)
    : BaseRoundEnder(record != nullptr ? record : GetStaticClass())
{
}

HUX_SNAPSHOT_BLOCK_DEFINE(RoundEnderFastest, BaseRoundEnder, &m_reserved)

void RoundEnderFastest::Initialise()
{
    TaskObject::Initialise();
}
