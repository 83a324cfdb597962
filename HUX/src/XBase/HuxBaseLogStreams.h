// The base log streams: the start-up builds them once on the main thread, before the
// registration passes, and keeps them for the whole run. Two sets of four event-log streams
// (log, debug output, warning, error) over the log channel sets' levels and the debug output;
// every module's log context writes into one of the two sets.
#pragma once

#include <cstdint>

#include "XBase/IXStream.h"

class XEventLogStream;

constexpr const char* kHuxTimeStampFormat = "%7d | ";

// Builds the sinks (a null stream first, the debug output through a "%7d | " time stream
// second) of both channel sets, their level streams and the eight event-log streams, then
// marks routing ready and applies the stored debug-output flags. The debug output is the
// platform's (XDebugOutStream) unless one is given. A second call does nothing.
HRESULT HuxCreateBaseLogStreams(IXSequentialStream* debugOutput = nullptr);

// One of the eight streams: set 0 or 1, stream 0 log, 1 debug output, 2 warning, 3 error.
// Null before HuxCreateBaseLogStreams or for an index outside the sets.
XEventLogStream* HuxGetBaseLogStream(uint32_t set, int which);
// The debug-output stream the base streams write to, null before they exist.
IXSequentialStream* HuxGetDebugOutputStream();
