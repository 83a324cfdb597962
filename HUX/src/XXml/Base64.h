// Base64 coding of byte blocks (the standard alphabet, "=" padding): the XML object archive
// writes its data blocks with the encoder and reads them back with the decoder, and the news
// feature decodes downloaded article text. Both append to a vector the caller owns and never
// clear it; the decoder never reads outside the text it is given.
#pragma once

#include <cstdint>
#include <vector>

// Appends the base64 text of count bytes as one run of characters (no line breaks).
void Base64EncodeAppend(const void* bytes, uint32_t count, std::vector<uint8_t>& out);

// Appends the bytes that count characters of base64 text decode to. The text is read in
// groups of four; a "=" in the third or fourth place of a group ends decoding. Characters
// outside the alphabet are not rejected (they decode as the value 255), and line breaks are
// not skipped: callers strip them first. A final group of one character holds too few bits
// for a byte and decodes to nothing.
void Base64DecodeAppend(const char* text, uint32_t count, std::vector<uint8_t>& out);
// The same for callers that hold the count as an int; a negative count decodes nothing.
void Base64DecodeAppend(const char* text, int count, std::vector<uint8_t>& out);
