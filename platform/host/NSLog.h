// The host's system log: a line written with NSLog goes to the process's standard error
// (with a newline when the text has none), and to the capture sink while a test has one set.
#pragma once

#include <functional>
#include <string>

namespace host
{
void NSLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Host only: every later NSLog text is also handed to sink (null: none); returns the old one.
typedef std::function<void(const std::string&)> NSLogSink;
NSLogSink SetNSLogSink(NSLogSink sink);
} // namespace host
