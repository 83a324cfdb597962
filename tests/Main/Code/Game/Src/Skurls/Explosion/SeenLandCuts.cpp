#include "SeenLandCuts.h"

#include "../Match/Harness/ClassSwap.h"
#include "XBase/XEntityClass.h"

HARNESS_FAKE_RECORD(SeenLandCuts, XEntityClass, ExplosionMan, CLSID_ExplosionMan)

IXUnknown* SeenLandCuts::Create()
{
    return static_cast<IXSerializable*>(new SeenLandCuts);
}
