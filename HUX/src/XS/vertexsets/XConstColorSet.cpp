/*
 * Registers a colour set that holds one colour, white by default, in place of an array.
 */
#include "XS/vertexsets/XConstColorSet.h"

#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XConstColorSet = {
    0xBD86901B, 0x845C, 0x41BD, {0x8F, 0xAF, 0x0F, 0x35, 0x2A, 0xE6, 0x6A, 0x3C}};

namespace
{
HRESULT RegisterConstColorSetFields(HuxClass* record)
{
    // Color here is a single four-float value, so it needs no bulk flag, unlike the arrays of the
    // per-vertex sets.
    static const XFieldEntry kFields[] = {
        XSFColor4fDescriptor::Field("Color", &XConstColorSet::m_color, 2).Default(XConstColorSet::kWhite),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XConstColorSet, XColorSet, 0, RegisterConstColorSetFields)
