#include "Skurls/Gadgets/PendingGadgets.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

#define HUX_PENDING_GADGET_RECORD(Name, Base)                                                                 \
    HUX_GAME_CLASS_RECORD(Name, XEntityClass, Base)                                                          \
    IXUnknown* Name::Create() { return static_cast<IXSerializable*>(new Name); }

const CLSID CLSID_NullGadget = {0x07D27934, 0xA763, 0xDE1C, {0xCF, 0xB8, 0x46, 0x04, 0x7A, 0x8C, 0x59, 0x3D}};
const CLSID CLSID_VehicleDrillGadget = {0x9DFA1229, 0x952C, 0xE2CB, {0xE3, 0xD2, 0x7C, 0xBF, 0x39, 0xF4, 0x58, 0xE6}};

HUX_PENDING_GADGET_RECORD(NullGadget, BaseGadget)
HUX_PENDING_GADGET_RECORD(VehicleDrillGadget, BaseGadget)

#undef HUX_PENDING_GADGET_RECORD

void LinkPendingGadgets()
{
    NullGadget::GetStaticClass();
    VehicleDrillGadget::GetStaticClass();
}
