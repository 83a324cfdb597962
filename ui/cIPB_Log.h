// cIPB_Log: the UI base library's log. Errors read "### ERROR ### " and warnings
// "### WARNING ### " in front of the text; information lines read as they are. The lines go
// to the engine's plain log stream.
#pragma once

void cIPB_LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));

class cIPB_Log
{
public:
    static void Info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void Warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
