// WS_ReadWholeFile: how the world system reads a file it only reads (resource lists, theme,
// prefab and world files, collision rectangles): whole, through the engine's file layer and its
// mounts, into a new buffer of exactly the file's size.
#pragma once

#include <cstdint>

class XFile;

// The file's bytes in a new buffer the caller frees with delete[], not terminated; length is its
// size. Null with length 0 when the path is empty or cannot be opened, and, with the report
// "Problem Reading File [%s]", when the read fails, gives nothing or gives less than the size.
uint8_t* WS_ReadWholeFile(const char* path, uint32_t& length);

// The rest of a read once the file is open: size := the stream's size; the bytes in a new buffer
// (delete[]) when every one of them arrived; null for an empty file, a short or failed read, or
// no memory.
uint8_t* WS_ReadOpenFile(XFile& file, uint32_t& size);
