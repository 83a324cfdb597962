// The gadget classes whose own behaviour is still to come: each is registered under its class id
// and made by the gadget manager for its kind, and behaves as its base until its code arrives.
// NullGadget (kind 0) is the gadget of "Nothing" and of every payload-only equipment, and keeps
// no behaviour of its own for good.
#pragma once

#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Gadgets/Launchers/ProjectileGadget.h"

#define HUX_PENDING_GADGET(Name, Base)                                                                        \
    extern const CLSID CLSID_##Name;                                                                          \
    class Name : public Base                                                                                  \
    {                                                                                                         \
    public:                                                                                                   \
        static IXUnknown* Create();                                                                           \
        static HuxClass* GetStaticClass();                                                                    \
                                                                                                              \
    protected:                                                                                                \
        explicit Name(HuxClass* record = GetStaticClass()) : Base(record != nullptr ? record : GetStaticClass()) \
        {                                                                                                     \
        }                                                                                                     \
        ~Name() override = default;                                                                           \
    };

HUX_PENDING_GADGET(NullGadget, BaseGadget)

#undef HUX_PENDING_GADGET

// Every class above registered (the class-link pass calls it).
void LinkPendingGadgets();
