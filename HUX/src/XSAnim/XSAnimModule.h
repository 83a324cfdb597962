// The "XSAnim" module: key-framed animation of scene-object fields (the animation data
// containers, clip libraries, curve evaluation, animation instances and schedulers) and
// paper-clip (cut-out) animation of flat pieces (paperclip/). Its record, its log context and
// its one start record, "XSAnimVoodoo", which has nothing to do.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_XSAnim;
extern HuxModule g_XSAnimModule;
extern XUnitContext g_XSAnimUnitContext;

// One line on the module's error stream (nothing before the module has started).
void XSAnimLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
