// The UTF-8 decoding every text operation of the resources shares (measuring, fitting, laying
// out and appending text): one character at a time, never reading past the terminating zero or
// the end pointer. A byte below 0x80 is itself; a two- or three-byte sequence gives its 11 or
// 16 bits; a whole four-byte sequence, which the 16-bit character maps cannot hold, is one
// space; every byte that starts no whole sequence (a stray continuation byte, a lead byte cut
// short, 0xF8 to 0xFF) is a space of its own.
#pragma once

#include <cstdint>

struct XUtf8Char
{
    uint16_t code;
    // The bytes of the text the character took, 1 to 4.
    uint8_t bytes;
};

// The character that starts at text, before end when end is not null; false at the end of the
// text (its zero or end), with *out untouched.
bool XUtf8Decode(const char* text, const char* end, XUtf8Char* out);

// Calls step (XUtf8Char) for each character of the text, in order.
template <class F> void XUtf8ForEach(const char* text, const char* end, F&& step)
{
    XUtf8Char c;
    for (const char* at = text; at != nullptr && XUtf8Decode(at, end, &c); at += c.bytes)
        step(c);
}
