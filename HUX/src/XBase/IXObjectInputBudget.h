// An optional face of an object input stream: how many bytes its byte stream can still
// deliver. Readers of stored counts (array fields) ask for it before they make room for the
// elements, so a damaged count is refused instead of allocating memory the file cannot fill.
// Asked through QueryInterface; readers that cannot tell simply do not answer it.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

inline constexpr IID IID_IXObjectInputBudget = {
    0x4D2A7C61, 0x93B0, 0x4E1F, {0xA6, 0x58, 0x0C, 0x3E, 0x71, 0xB9, 0x24, 0xD5}};

class IXObjectInputBudget : public IXUnknown
{
public:
    // The bytes left between the read position and the end of the byte stream; a failure
    // when the reader cannot tell (the caller then checks nothing against it).
    virtual HRESULT GetBytesLeft(uint64_t* bytes) = 0;
};
