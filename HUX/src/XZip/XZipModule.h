// The "XZip" module: its record and log context. The module has no start records; its class
// records (the archive and the manager) register through their own files.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_XZip;
extern HuxModule g_XZipModule;
extern XUnitContext g_XZipUnitContext;
