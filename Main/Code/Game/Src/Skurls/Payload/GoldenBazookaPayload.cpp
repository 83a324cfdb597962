/*
 * Registers the golden shell and sets it apart from BazookaPayload by its equipment number and its
 * chaining; everything else is inherited.
 */
#include "Skurls/Payload/GoldenBazookaPayload.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_GoldenBazookaPayload = {0xF2FE0311, 0x7D57, 0x405D, {0x8E, 0x6B, 0xF2, 0x7A, 0x49, 0x03, 0xF3, 0x46}};

HUX_GAME_CLASS_RECORD(GoldenBazookaPayload, XEntityClass, BazookaPayload)

namespace
{
// "GoldenBazooka"
constexpr uint32_t kEquip = 51;
} // namespace

IXUnknown* GoldenBazookaPayload::Create()
{
    return static_cast<IXSerializable*>(new GoldenBazookaPayload);
}

GoldenBazookaPayload::GoldenBazookaPayload(HuxClass* record) : BazookaPayload(record != nullptr ? record : GetStaticClass())
{
    // With 0 here, ChainsOnExplosion answers true only after a bounce has set bounceChained.
    SetChainOnExplosion(0);
}

GoldenBazookaPayload::~GoldenBazookaPayload() = default;

uint32_t GoldenBazookaPayload::GetSourceEquip()
{
    return kEquip;
}
