/*
 * Gives the sentry gun a second class record and creates instances under it, with all behaviour
 * inherited from SentryGunPayload.
 */
#include "Skurls/Payload/Objects/SentryMiniGunPayload.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SentryMiniGunPayload = {0x9F31C6A8, 0x27E4, 0x4D0B, {0x85, 0x6C, 0xE2, 0x19, 0x4B, 0xD7, 0x03, 0xA5}};

HUX_GAME_CLASS_RECORD(SentryMiniGunPayload, XEntityClass, SentryGunPayload)

IXUnknown* SentryMiniGunPayload::Create()
{
    return static_cast<IXSerializable*>(new SentryMiniGunPayload);
}

// A null record falls back to this class's own, not to the base gun's.
SentryMiniGunPayload::SentryMiniGunPayload(HuxClass* record)
    : SentryGunPayload(record != nullptr ? record : GetStaticClass())
{
}

SentryMiniGunPayload::~SentryMiniGunPayload() = default;
