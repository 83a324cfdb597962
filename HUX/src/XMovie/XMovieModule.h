// The "XMovie" module: its record and log context. Its class records (the movie manager, the
// movie player and the movie service) register through their own files.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_XMovie;
extern HuxModule g_XMovieModule;
extern XUnitContext g_XMovieUnitContext;
