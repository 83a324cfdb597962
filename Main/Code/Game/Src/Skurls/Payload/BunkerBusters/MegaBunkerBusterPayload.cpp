/*
 * Registers a second bunker buster class that takes its flight, burrowing and bursting from
 * BunkerBusterPayload and differs in its class record and the equipment number it reports.
 */
#include "Skurls/Payload/BunkerBusters/MegaBunkerBusterPayload.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_MegaBunkerBusterPayload = {
    0xD47E2B90, 0x1C6A, 0x4F58, {0xA3, 0x0D, 0x7E, 0x95, 0xC2, 0x18, 0x4B, 0x66}};

HUX_GAME_CLASS_RECORD(MegaBunkerBusterPayload, XEntityClass, BunkerBusterPayload)

namespace
{
// "MegaBunkerBuster"
constexpr uint32_t kEquip_MegaBunkerBuster = 45;
} // namespace

IXUnknown* MegaBunkerBusterPayload::Create()
{
    return static_cast<IXSerializable*>(new MegaBunkerBusterPayload);
}

// A null record is replaced here, since the base constructor would fill in its own class instead.
MegaBunkerBusterPayload::MegaBunkerBusterPayload(HuxClass* record)
    : BunkerBusterPayload(record != nullptr ? record : GetStaticClass())
{
}

MegaBunkerBusterPayload::~MegaBunkerBusterPayload() = default;

uint32_t MegaBunkerBusterPayload::GetSourceEquip()
{
    return kEquip_MegaBunkerBuster;
}
