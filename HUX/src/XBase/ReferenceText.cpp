/*
 * Prints a stored pointer's low half: 0x00007FF612345678 becomes "0x12345678".
 */
#include "XBase/ReferenceText.h"

#include "XBase/XTextStream.h"

namespace XBase
{
void WriteAddressText(XTextStream& text, const void* value)
{
    text.Printf("0x%08x", LowAddressBits(value));
}
} // namespace XBase
