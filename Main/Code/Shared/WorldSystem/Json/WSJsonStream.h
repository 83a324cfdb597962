// The JSON sections of the world's binary files (the world header and the environment of a baked
// level): a 32-bit length in the machine's byte order, then that many bytes of JSON text without
// a terminator. The length comes from the file, so the text is read in pieces and a length the
// stream cannot back costs no more memory than the bytes that did arrive.
#pragma once

#include <cstdint>
#include <vector>

class IXSequentialStream;
class WSJsonDocument;

namespace WSJson
{
// The section's text into text (its size is the length). False, text empty, when there is no
// stream or it ends before the length or the text does.
bool ReadLengthPrefixed(IXSequentialStream* stream, std::vector<char>& text);
// The section read and parsed into document: text that does not parse leaves a null root, which
// readers take as every key missing. False as ReadLengthPrefixed.
bool ReadLengthPrefixedDocument(IXSequentialStream* stream, WSJsonDocument& document);
} // namespace WSJson
