// The text forms that the XML object archive's writer and reader share: braced upper-case
// GUIDs, enumeration names without the prefix their table shares, and the decimal forms of
// integers. Both sides call these so that what one writes the other reads back.
#pragma once

#include <cstdint>

#include "XBase/HuxGuidText.h"
#include "XBase/HuxTypes.h"

// The braced form of HuxFormatGuid, hexadecimal digits in either case; false (out untouched)
// for any other text, a shorter one included.
bool XXmlParseGuid(const char* text, uint32_t length, GUID& out);

// The length of the prefix the writer drops from a table's names: the common prefix of all of
// them when the table holds more than one name, else 0.
uint32_t XXmlEnumPrefixLength(const char* const* items);
// The written name of an index (null when the index lies outside the table).
const char* XXmlEnumText(uint32_t value, const char* const* items);
// The first index whose name equals the text whole or less the prefix; false when none does.
bool XXmlFindEnum(const char* text, const char* const* items, uint32_t& out);

// Decimal integers as atoi reads them (leading blanks, optional sign, digits up to the first
// other character; no digits give 0), without its undefined overflow: the signed form
// saturates at 64 bits, the caller truncates to the destination's width.
int64_t XXmlParseSigned(const char* text);
uint64_t XXmlParseUnsigned(const char* text);

// Whether the bytes are UTF-8 whose every character XML 1.0 can hold in element content
// (tab, line feed and carriage return among the controls; no surrogates, U+FFFE or U+FFFF).
// A string that is not is written as a data block, which carries any bytes.
bool XXmlIsDocumentText(const char* text, uint32_t length);
// The attribute that marks a data block holding a string, so that counts see one value.
inline constexpr const char* kXXmlStringBlockAttribute = "form";
inline constexpr const char* kXXmlStringBlockForm = "string";
