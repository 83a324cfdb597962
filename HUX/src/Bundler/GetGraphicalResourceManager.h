// The accessor game code reaches the graphical resource manager through: the object manager's
// singleton under the manager's class id, made on first use (and the object manager with it).
#pragma once

#include "XBase/IXUnknown.h"

// The manager, without a reference added; null when no such class is registered.
IXUnknown* GetGraphicalResourceManager();
