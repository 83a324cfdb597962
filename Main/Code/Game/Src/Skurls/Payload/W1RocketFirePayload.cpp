/*
 * Ties the fire payload to equipment 61 and makes its instances, leaving all other behaviour to
 * FirePayload.
 */
#include "Skurls/Payload/W1RocketFirePayload.h"

#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_W1RocketFirePayload = {0x47A0C6F9, 0xD31E, 0x4A92, {0x9B, 0x7C, 0x15, 0x4E, 0xA8, 0x02, 0xF6, 0x3B}};

HUX_GAME_CLASS_RECORD(W1RocketFirePayload, XEntityClass, FirePayload)

namespace
{
// "W1RocketFire"
constexpr uint32_t kEquip = 61;
} // namespace

IXUnknown* W1RocketFirePayload::Create()
{
    // The cast names the base through which the new object becomes an IXUnknown pointer.
    return static_cast<IXSerializable*>(new W1RocketFirePayload);
}

// A null record falls back to this class's own.
W1RocketFirePayload::W1RocketFirePayload(HuxClass* record) : FirePayload(record != nullptr ? record : GetStaticClass()) {}

W1RocketFirePayload::~W1RocketFirePayload() = default;

uint32_t W1RocketFirePayload::GetSourceEquip()
{
    return kEquip;
}
