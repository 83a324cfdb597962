// The "XXml" module: its record, its log context (the first log set, whose errors read
// "***Error   : "), the start record that reads the tagging switch from the engine settings,
// and the line writers the XML archive reader and writer report through. Lines written before
// the module start pass has opened the context are dropped.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XEngineSettings.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_XXml;
extern HuxModule g_XXmlModule;
extern XUnitContext g_XXmlUnitContext;

// The engine setting that turns object tags into XML ids.
constexpr const char* kXXmlTaggingSetting = "XXml.TaggingEnabled";

// The process-wide tagging switch: set once by the module start, before any archive is written.
bool XXmlIsTaggingEnabled();
void XXmlSetTaggingEnabled(bool enabled);
// Whether a settings table turns tagging on: the key's value read as a decimal integer is not 0;
// a missing key or table (null) leaves it off.
bool XXmlReadTaggingSetting(const EngineSetting* table);

// One line on the module's error or warning stream (a newline is added).
void XXmlLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void XXmlLogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
