// The two ways engine code loads an object archive: from a path through the default storage,
// or from a block of memory. Each call builds its own file, buffered stream and binary reader
// (made by class id) and releases them before returning; the root comes back with one
// reference for the caller. The resource managers load every bundle this way.
#pragma once

#include <cstdint>

#include "XBase/IXObjectInputStream.h"
#include "XBase/XEngineSettings.h"

// Opens path for reading, calls callback (when given) once after the open and reads the
// archive, through a buffered stream unless "HUX.FileBuffering" says 0. Answers the open's
// code, a creation failure or the reader's answer.
HRESULT HuxReadObjectFromFile(const char* path, IXSerializable** out, XObjectProgressFunc callback);

// Reads the archive from a copy of length bytes at buffer; the caller keeps its buffer.
HRESULT HuxReadObjectFromMemory(const void* buffer, uint32_t length, IXSerializable** out);

// Whether file reads are buffered under the given settings table: yes unless the key
// "HUX.FileBuffering" (any case) is present and reads as the integer 0.
bool HuxIsFileBufferingEnabled(const EngineSetting* table);
