// The compiled-script system: its counted start-up and shutdown, the process-wide arena, data
// segment and list of loaded chunks, and loading and freeing chunks by script name. The
// application starts it once at initialisation; everything runs on the calling thread and
// nothing here is locked. Chunks are read only from the game's own script mounts.
#pragma once

#include <cstdint>

#include "HuxScript/Chunk.h"
#include "HuxScript/ScriptStore.h"
#include "XBase/HuxTypes.h"

namespace HuxScript
{
// Called with the segment at start-up (to fill it with the engine's exports) and at shutdown.
typedef HRESULT (*StoreCallback)(Store* segment);

// Counted. The first call starts the datum system, creates the arena and an empty segment and
// runs the callbacks in order; a failing callback undoes the start and is answered. Later calls
// only raise the count and answer E_FAIL.
HRESULT Initialise(StoreCallback first = nullptr, StoreCallback second = nullptr);
// The last matching call frees every loaded chunk, runs the callbacks in reverse order and
// destroys the segment and arena. Answers 0.
HRESULT Shutdown(StoreCallback first = nullptr, StoreCallback second = nullptr);
// The per-frame entry of the script system; there is nothing to run.
void Update();

// Loads "<scriptName>.lef" through the default storage, or raises the load count of a chunk
// of that name already listed (its file must still open). E_FAIL, reported, otherwise.
HRESULT Load(const char* scriptName);
// Lowers the load count of the chunk of that name (exact comparison) and destroys it at 0.
HRESULT Free(const char* scriptName);

// Mounts a chunk may be read from; names under any other mount, or with a ".." segment,
// are refused before anything is opened.
bool IsScriptNameAllowed(const char* scriptName);

// Null outside Initialise .. Shutdown.
Store* GetStore();
Chunk::Arena* GetArena();
uint32_t GetLoadedCount();
// Borrowed; index below the count.
Chunk* GetLoaded(uint32_t index);
// Exact comparison; null when none.
Chunk* FindLoaded(const char* scriptName);
} // namespace HuxScript
