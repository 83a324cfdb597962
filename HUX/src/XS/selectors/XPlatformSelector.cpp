/*
 * Binds the platform choice of XPlatformSelector to an enum field and supplies the table of value
 * names that goes with it. The names reach the field through the subtype record, which the field's
 * options point to, and the class definition at the end names XInteriorNode as the base. The code
 * here only stores and names the choice; it does not compare it with the running platform.
 */
#include "XS/selectors/XPlatformSelector.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XPlatformSelector = {
    0xCB936D86, 0x7C8B, 0x4C6B, {0x91, 0x83, 0xBE, 0x29, 0x14, 0x6C, 0x0A, 0x37}};

// The position of a name is its value, so the order must stay and a new name can't go in the
// middle. Positions 0 to 63 are sums of the platform bits given in the header: position 11 is 8 +
// 2 + 1, hence kPlatformPSP_PC_PS2, and position 37 is 32 + 4 + 1, hence kPlatformPS3_XBox_PC. The
// parts within a name follow no fixed order, and the spelling changes from Xbox to XBox from
// position 20 on, so take a value from the position and match names exactly as written. The null
// ends the list.
const char* const g_PlatformEnum_Items[] = {"kPlatformNone",
                                            "kPlatformPC",
                                            "kPlatformPS2",
                                            "kPlatformPC_PS2",
                                            "kPlatformXbox",
                                            "kPlatformPC_Xbox",
                                            "kPlatformPS2_Xbox",
                                            "kPlatformPC_PS2_Xbox",
                                            "kPlatformPSP",
                                            "kPlatformPC_PSP",
                                            "kPlatformPSP_PS2",
                                            "kPlatformPSP_PC_PS2",
                                            "kPlatformPSP_Xbox",
                                            "kPlatformPSP_PC_Xbox",
                                            "kPlatformPSP_PS2_Xbox",
                                            "kPlatformPSP_PS2_Xbox_PC",
                                            "kPlatformXb360",
                                            "kPlatformXb360_PC",
                                            "kPlatformXb360_PS2",
                                            "kPlatformXb360_PC_PS2",
                                            "kPlatformXb360_XBox",
                                            "kPlatformXb360_XBox_PC",
                                            "kPlatformXb360_XBox_PS2",
                                            "kPlatformXb360_XBox_PS2_PC",
                                            "kPlatformXb360_PSP",
                                            "kPlatformXb360_PSP_PC",
                                            "kPlatformXb360_PSP_PS2",
                                            "kPlatformXb360_PSP_PC_PS2",
                                            "kPlatformXb360_PSP_XBox",
                                            "kPlatformXb360_PSP_XBox_PC",
                                            "kPlatformXb360_PSP_XBox_PS2",
                                            "kPlatformXb360_PSP_XBox_PS2_PC",
                                            "kPlatformPS3",
                                            "kPlatformPS3_PC",
                                            "kPlatformPS3_PS2",
                                            "kPlatformPS3_PC_PS2",
                                            "kPlatformPS3_XBox",
                                            "kPlatformPS3_XBox_PC",
                                            "kPlatformPS3_XBox_PS2",
                                            "kPlatformPS3_XBox_PS2_PC",
                                            "kPlatformPS3_PSP",
                                            "kPlatformPS3_PSP_PC",
                                            "kPlatformPS3_PSP_PS2",
                                            "kPlatformPS3_PSP_PC_PS2",
                                            "kPlatformPS3_PSP_XBox",
                                            "kPlatformPS3_PSP_XBox_PC",
                                            "kPlatformPS3_PSP_XBox_PS2",
                                            "kPlatformPS3_PSP_XBox_PS2_PC",
                                            "kPlatformXb360_PS3",
                                            "kPlatformXb360_PS3_PC",
                                            "kPlatformXb360_PS3_PS2",
                                            "kPlatformXb360_PS3_PC_PS2",
                                            "kPlatformXb360_PS3_XBox",
                                            "kPlatformXb360_PS3_XBox_PC",
                                            "kPlatformXb360_PS3_XBox_PS2",
                                            "kPlatformXb360_PS3_XBox_PS2_PC",
                                            "kPlatformXb360_PS3_PSP",
                                            "kPlatformXb360_PS3_PSP_PC",
                                            "kPlatformXb360_PS3_PSP_PS2",
                                            "kPlatformXb360_PS3_PSP_PC_PS2",
                                            "kPlatformXb360_PS3_PSP_XBox",
                                            "kPlatformXb360_PS3_PSP_XBox_PC",
                                            "kPlatformXb360_PS3_PSP_XBox_PS2",
                                            "kPlatformXb360_PS3_PSP_XBox_PS2_PC",
                                            "kPlatformAll",
                                            nullptr};
// The 65 names before the null match kPlatformCount; a value added to the header needs a name
// added to the table.
const XSubTypeRecord g_SubType_PlatformEnum = {"PlatformEnum", 0, g_PlatformEnum_Items};

namespace
{
HRESULT RegisterPlatformSelectorFields(HuxClass* record)
{
    using C = XPlatformSelector;
    // kPlatformAll is 64, a value of its own and not the union of the bits, which is 63: 64 & 1 is
    // 0, so a plain bit test for PC would turn it down. Code that reads the field has to treat it
    // apart. The default equals the member initialiser in the header, and the two must change
    // together.
    static const XFieldEntry kFields[] = {
        XSFEnumDescriptor::Field("Platform", &C::m_platform, 5,
                                 {.subType = &g_SubType_PlatformEnum,
                                  .defaultValue = XFieldDefault(uint32_t(XPlatformSelector::kPlatformAll))}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPlatformSelector, XInteriorNode, 0, RegisterPlatformSelectorFields)
