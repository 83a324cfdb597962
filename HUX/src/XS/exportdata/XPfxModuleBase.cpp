/*
 * Registers the base of particle-effect modules, whose one own field is the on/off switch.
 */
#include "XS/exportdata/XPfxModuleBase.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XPfxModuleBase = {
    0xE92688FA, 0xC763, 0x4AFB, {0x95, 0xC1, 0x77, 0x97, 0x0A, 0xB2, 0x7C, 0x38}};

namespace
{
HRESULT RegisterPfxModuleBaseFields(HuxClass* record)
{
    using C = XPfxModuleBase;
    // The default of true repeats the initialiser of m_enabled, so a new module starts switched
    // on; change both together.
    static const XFieldEntry kFields[] = {
        XSFBoolDescriptor::Field("Enabled", &C::m_enabled, 0, {.defaultValue = XFieldDefault(bool(true))}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPfxModuleBase, XContainer, 0, RegisterPfxModuleBaseFields)
