// The TGA decoder behind XTgaLoader: colour-mapped, true-colour and grey images, raw or
// run-length encoded, in any row and column order, decoded into a picture whose rows run
// bottom first. Everything the file says is checked before it is used: the palette holds at
// most 256 entries and the picture at most 2^31 bytes, and no more than the stream can hold.
#pragma once

#include "XBase/IXStream.h"
#include "XBase/XString.h"
#include "Xrm/images/IXImageReader.h"

// TGA palettes are refused beyond this many entries (first index + length).
constexpr uint32_t kXTgaMaxPaletteEntries = 256;
// Pictures are refused beyond this many bytes.
constexpr uint64_t kXTgaMaxPictureBytes = uint64_t(1) << 31;

// Decodes the stream from its start; false, with the reason in the error text (or none for a
// file cut short inside its pixels), when it cannot.
bool XTgaDecode(IXStream* stream, XDecodedPicture* picture);

// The decoder's last error message, one text for the whole process.
XString XTgaGetErrorText();
