#include "Skurls/Gadgets/PendingGadgets.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

#define HUX_PENDING_GADGET_RECORD(Name, Base)                                                                 \
    HUX_GAME_CLASS_RECORD(Name, XEntityClass, Base)                                                          \
    IXUnknown* Name::Create() { return static_cast<IXSerializable*>(new Name); }

const CLSID CLSID_NullGadget = {0x07D27934, 0xA763, 0xDE1C, {0xCF, 0xB8, 0x46, 0x04, 0x7A, 0x8C, 0x59, 0x3D}};
const CLSID CLSID_RandomStrikeGadget = {0x471CCEEB, 0x9A27, 0x4F42, {0x5C, 0x3D, 0xC9, 0x10, 0xA2, 0x23, 0xE0, 0x2C}};
const CLSID CLSID_GirderGadget = {0x3FF235A9, 0xB47D, 0x03F2, {0x07, 0x68, 0x34, 0x96, 0x6B, 0x68, 0x92, 0x2E}};
const CLSID CLSID_LaserStrikeGadget = {0x59F69374, 0x3670, 0x5FE5, {0x09, 0xF2, 0xDB, 0x62, 0x73, 0x71, 0x99, 0xF0}};
const CLSID CLSID_VehicleDrillGadget = {0x9DFA1229, 0x952C, 0xE2CB, {0xE3, 0xD2, 0x7C, 0xBF, 0x39, 0xF4, 0x58, 0xE6}};

HUX_PENDING_GADGET_RECORD(NullGadget, BaseGadget)
HUX_PENDING_GADGET_RECORD(RandomStrikeGadget, BaseGadget)
HUX_PENDING_GADGET_RECORD(GirderGadget, BaseGadget)
HUX_PENDING_GADGET_RECORD(LaserStrikeGadget, BaseGadget)
HUX_PENDING_GADGET_RECORD(VehicleDrillGadget, BaseGadget)

#undef HUX_PENDING_GADGET_RECORD

void LinkPendingGadgets()
{
    NullGadget::GetStaticClass();
    RandomStrikeGadget::GetStaticClass();
    GirderGadget::GetStaticClass();
    LaserStrikeGadget::GetStaticClass();
    VehicleDrillGadget::GetStaticClass();
}
