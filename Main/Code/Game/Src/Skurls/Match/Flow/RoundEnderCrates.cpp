/*
 * Supplies the class id, factory and snapshot block of a round ender that inherits its judging
 * from the base, and differs in an initialisation that does nothing and a run state fixed at 1.
 */
#include "Skurls/Match/Flow/RoundEnderCrates.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_RoundEnderCrates = {
    0x9D130EC1, 0xEBE7, 0x4D56, {0xA4, 0xAD, 0x70, 0x12, 0x90, 0xC8, 0x10, 0xE4}};

HUX_GAME_CLASS_RECORD(RoundEnderCrates, XEntityClass, BaseRoundEnder)

IXUnknown* RoundEnderCrates::Create()
{
    return static_cast<IXSerializable*>(new RoundEnderCrates);
}

RoundEnderCrates::RoundEnderCrates(HuxClass* record)
    : BaseRoundEnder(record != nullptr ? record : GetStaticClass())
{
}

HUX_SNAPSHOT_BLOCK_DEFINE(RoundEnderCrates, BaseRoundEnder, &m_reserved)

void RoundEnderCrates::Initialise() {}

int32_t RoundEnderCrates::GetRunState()
{
    return 1;
}
