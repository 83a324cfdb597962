// The front-end cache made by its class id, as service start makes it; the tests of its readers
// share it.
#pragma once

#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"

inline HuxPtr<NUI_Cache> MakeCache()
{
    HuxRegisterClasses();
    IXUnknown* made = HuxCreateInstance(&CLSID_NUI_Cache);
    return HuxPtr<NUI_Cache>(made != nullptr ? dynamic_cast<NUI_Cache*>(static_cast<IXSerializable*>(made))
                                             : nullptr);
}
