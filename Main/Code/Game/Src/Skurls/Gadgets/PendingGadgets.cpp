#include "Skurls/Gadgets/PendingGadgets.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

#define HUX_PENDING_GADGET_RECORD(Name, Base)                                                                 \
    HUX_GAME_CLASS_RECORD(Name, XEntityClass, Base)                                                          \
    IXUnknown* Name::Create() { return static_cast<IXSerializable*>(new Name); }

const CLSID CLSID_NullGadget = {0x07D27934, 0xA763, 0xDE1C, {0xCF, 0xB8, 0x46, 0x04, 0x7A, 0x8C, 0x59, 0x3D}};
const CLSID CLSID_JetPackGadget = {0xA58212BC, 0x7E73, 0xAF2C, {0x76, 0x2A, 0x46, 0x68, 0xAB, 0x47, 0xAE, 0x31}};
const CLSID CLSID_NinjaRopeGadget = {0x317D1960, 0xB074, 0x041B, {0x09, 0x72, 0x2D, 0x08, 0xB5, 0x91, 0xE4, 0xBF}};
const CLSID CLSID_ParachuteGadget = {0x4D8E4DDB, 0x87A9, 0xDA53, {0x9D, 0xD5, 0x21, 0x27, 0x07, 0xEA, 0xD7, 0x2A}};
const CLSID CLSID_VehicleDrillGadget = {0x9DFA1229, 0x952C, 0xE2CB, {0xE3, 0xD2, 0x7C, 0xBF, 0x39, 0xF4, 0x58, 0xE6}};

HUX_PENDING_GADGET_RECORD(NullGadget, BaseGadget)
HUX_PENDING_GADGET_RECORD(JetPackGadget, BaseGadget)
HUX_PENDING_GADGET_RECORD(NinjaRopeGadget, BaseGadget)
HUX_PENDING_GADGET_RECORD(ParachuteGadget, BaseGadget)
HUX_PENDING_GADGET_RECORD(VehicleDrillGadget, BaseGadget)

#undef HUX_PENDING_GADGET_RECORD

void LinkPendingGadgets()
{
    NullGadget::GetStaticClass();
    JetPackGadget::GetStaticClass();
    NinjaRopeGadget::GetStaticClass();
    ParachuteGadget::GetStaticClass();
    VehicleDrillGadget::GetStaticClass();
}
