/*
 * Registers the "Data" byte array that the precompiled stage classes share through this base.
 */
#include "XS/programs/XPsPreCompiledProg.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XPsPreCompiledProg = {
    0x30E8FE80, 0x17AD, 0x479F, {0xA2, 0x37, 0x31, 0x85, 0x7E, 0xC8, 0xA6, 0x44}};

namespace
{
HRESULT RegisterPreCompiledProgFields(HuxClass* record)
{
    // Index 6 is XPsProg::kFieldCount: the inherited fields take 0 to 5.
    static const XFieldEntry kFields[] = {
        XMFUint8Descriptor::Field("Data", &XPsPreCompiledProg::m_data, 6),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsPreCompiledProg, XPsProg, 0, RegisterPreCompiledProgFields)
