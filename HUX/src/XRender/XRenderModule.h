// The "XRender" module: its record and log context, and the line writers of the renderer.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_XRender;
extern HuxModule g_XRenderModule;
extern XUnitContext g_XRenderUnitContext;

void XRenderLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void XRenderLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
