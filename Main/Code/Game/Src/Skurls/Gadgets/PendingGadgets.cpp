/*
 * Gives the classes declared by the pending-gadget macro their class record and a Create that
 * hands out a new instance as IXSerializable; LinkPendingGadgets touches the static class so that
 * the record exists.
 */
#include "Skurls/Gadgets/PendingGadgets.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

#define HUX_PENDING_GADGET_RECORD(Name, Base)                                                                 \
    HUX_GAME_CLASS_RECORD(Name, XEntityClass, Base)                                                          \
    IXUnknown* Name::Create() { return static_cast<IXSerializable*>(new Name); }

const CLSID CLSID_NullGadget = {0x07D27934, 0xA763, 0xDE1C, {0xCF, 0xB8, 0x46, 0x04, 0x7A, 0x8C, 0x59, 0x3D}};

HUX_PENDING_GADGET_RECORD(NullGadget, BaseGadget)

#undef HUX_PENDING_GADGET_RECORD

void LinkPendingGadgets()
{
    NullGadget::GetStaticClass();
}
