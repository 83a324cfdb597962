// Per-file class registration: a static registrar declared right after a class record puts the
// record on the start-up chain while its file's statics are initialised, so the class
// registration pass hands it to the object manager. The record's own destructor takes it off
// whatever list it ends on.
#pragma once

#include "XBase/HuxClass.h"

class HuxClassRegistrar
{
public:
    explicit HuxClassRegistrar(HuxClass* record) { HuxClass::PushStartupChain(record); }
    HuxClassRegistrar(const HuxClassRegistrar&) = delete;
    HuxClassRegistrar& operator=(const HuxClassRegistrar&) = delete;
};
