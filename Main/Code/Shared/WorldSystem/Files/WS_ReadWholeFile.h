// WS_ReadWholeFile: how the world system reads a file it only reads (resource lists, theme,
// prefab and world files, collision rectangles): whole, through the engine's file layer and its
// mounts, into a new buffer of exactly the file's size.
#pragma once

#include <cstdint>

class XFile;

// The file's bytes in a new buffer the caller frees with delete[], not terminated; length is its
// size. Null with length 0 when the path is empty or cannot be opened, and, with the report
// "Problem Reading File [%s]", when the read fails, gives nothing, gives less than the size or
// finds more (a file too large for the 32-bit size).
uint8_t* WS_ReadWholeFile(const char* path, uint32_t& length);

// The rest of a read once the file is open. True when the file was read whole: bytes := a new
// buffer (delete[]) of exactly size := the stream's size, or null with size 0 for an empty file.
// False (bytes null, size 0) for a short or failed read, a file larger than its 32-bit size
// says, or no memory.
bool WS_ReadOpenFile(XFile& file, uint8_t*& bytes, uint32_t& size);
