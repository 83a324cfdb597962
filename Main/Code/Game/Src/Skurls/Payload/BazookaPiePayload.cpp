/*
 * Turns the bazooka shell into one that bursts into chained payloads, changing only its source
 * equipment and its chain setting.
 */
#include "Skurls/Payload/BazookaPiePayload.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BazookaPiePayload = {0x7B504DB4, 0xBDAF, 0x4DB8, {0xB2, 0x57, 0x60, 0x27, 0xBB, 0x62, 0x52, 0xD5}};

HUX_GAME_CLASS_RECORD(BazookaPiePayload, XEntityClass, BazookaPayload)

namespace
{
// "BazookaPie"
constexpr uint32_t kEquip = 37;
} // namespace

IXUnknown* BazookaPiePayload::Create()
{
    return static_cast<IXSerializable*>(new BazookaPiePayload);
}

BazookaPiePayload::BazookaPiePayload(HuxClass* record) : BazookaPayload(record != nullptr ? record : GetStaticClass())
{
    // Runs after the bazooka's constructor, so it replaces any chain setting made there.
    SetChainOnExplosion(1);
}

BazookaPiePayload::~BazookaPiePayload() = default;

uint32_t BazookaPiePayload::GetSourceEquip()
{
    return kEquip;
}
