// NetBuffer: named byte buffers between the machines of a match session, on top of the match
// channel. A broadcast reaches every member, this machine included (the channel loops it back),
// so the host reads its own "EnterGame" the way the others do. Buffers are peer data: readers
// take them through the checked forms below, which drop what does not fit. Logic thread.
#pragma once

#include <cstdint>
#include <vector>

#include "Skurls/Online/PlatformHandles.h"

// Sends the bytes under the name to every member of the current session; false without an
// active session.
bool NetBuffer_Broadcast(const char* name, const void* bytes, uint32_t length);
// A 32-bit word, little-endian.
bool NetBuffer_BroadcastWord(const char* name, uint32_t value);
// Takes the oldest received buffer of the name; false when none waits.
bool NetBuffer_Take(const char* name, HuxPlatform::ConfabBuffer* buffer);
// Takes buffers of the name until one sent by the session's host holds exactly four bytes, and
// answers its word; every other one (another sender, another length) is dropped with a log line.
// False when none such waits.
bool NetBuffer_TakeHostWord(const char* name, uint32_t* value);
// Drops every waiting buffer of the name.
void NetBuffer_Drain(const char* name);
