// How a game class defines its class record in its source file: the descriptor in the game
// module under the class's name and id (CLSID_<Name>), the record of the given kind under the
// parent class's record with the class's Create as factory, and the registrar that puts the
// record on the start-up chain, so the registration pass makes the class creatable by its id.
#pragma once

#include "Skurls/App/SkurlsModule.h"
#include "XBase/HuxClassRegistrar.h"

#define HUX_GAME_CLASS_RECORD(Name, RecordKind, Parent)                                                      \
    namespace                                                                                                \
    {                                                                                                        \
    constexpr HuxClassDescriptor k##Name##Descriptor = {                                                     \
        #Name, 0, sizeof(Name), &CLSID_##Name, &g_GameModule, 0, 0, 0, nullptr};                             \
    HuxClassRegistrar s_##Name##Registrar(Name::GetStaticClass());                                           \
    }                                                                                                        \
    HuxClass* Name::GetStaticClass()                                                                         \
    {                                                                                                        \
        static RecordKind record(&k##Name##Descriptor, Parent::GetStaticClass(), &Name::Create);             \
        return &record;                                                                                      \
    }
