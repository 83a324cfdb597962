/*
 * Registers the base scene node with four fields: two bounding volumes, the mode for updating them
 * and the name. The empty volumes are defined once and used twice, as the registered defaults and
 * as the constructor's initial values, so a new node agrees with its field defaults. A static
 * registrar passes on the class record, which holds the factory and the field callback.
 */
#include "XBase/HuxClassRegistrar.h"
#include "Bundler/XNode.h"

#include <cfloat>

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XCtr/XSFStructDescriptors.h"

const CLSID CLSID_XNode = {0xBF1E8B2B, 0x025D, 0x4EB2, {0xB9, 0x37, 0x05, 0x57, 0x5E, 0x57, 0x71, 0xD3}};

// The position in this list is the enum value, so kUpdateModeDynamic stands at 1; the order has to
// follow UpdateMode, and the null entry ends the list.
const char* const g_UpdateMode_Items[] = {"kUpdateModeStatic", "kUpdateModeDynamic", "kUpdateModeIgnore",
                                          nullptr};
const XSubTypeRecord g_SubType_UpdateMode = {"UpdateMode", 0, g_UpdateMode_Items};

namespace
{
// The empty bounds: radius -1; the box minimum at the largest finite float and its maximum at
// the smallest positive normal one.
const XBoundSphere kEmptySphere = {{0.0f, 0.0f, 0.0f}, -1.0f};
const XBoundBox kEmptyBox = {{FLT_MAX, FLT_MAX, FLT_MAX}, {FLT_MIN, FLT_MIN, FLT_MIN}};

// Both lists carry no length and end with a pair of nulls.
const XFieldSetting kFromVersion3[] = {{"3", "FromVersion"}, {nullptr, nullptr}};
const XFieldAttribute kSchema3[] = {{"Schema", kFromVersion3}, {nullptr, nullptr}};

HRESULT RegisterNodeFields(HuxClass* record)
{
    static const XFieldRecord kBounds = XSFBoundSphereDescriptor::Field("Bounds", &XNode::m_bounds, 0);
    static const XFieldRecord kBoundBox =
        XSFBoundBoxDescriptor::Field("BoundBox", &XNode::m_boundBox, 1, {.attributes = kSchema3});
    static const XFieldRecord kBoundMode = XSFEnumDescriptor::Field(
        "BoundMode", &XNode::m_boundMode, 2,
        {.subType = &g_SubType_UpdateMode, .defaultValue = XFieldDefault(uint32_t(kUpdateModeDynamic))});
    static const XFieldRecord kName = XSFStringDescriptor::Field("Name", &XNode::m_name, 3);

    // The two volume defaults are set on the descriptor that Add returns, unlike the enum's, which
    // travels in the field options. A null answer from Add just skips the default.
    if (XSFBoundSphereDescriptor* bounds = XSFBoundSphereDescriptor::Add(record, &kBounds))
        bounds->SetDefault(kEmptySphere);
    if (XSFBoundBoxDescriptor* box = XSFBoundBoxDescriptor::Add(record, &kBoundBox))
        box->SetDefault(kEmptyBox);
    XSFEnumDescriptor::Add(record, &kBoundMode);
    XSFStringDescriptor::Add(record, &kName);
    return XContainerClass::CompleteRegistration(record);
}

constexpr HuxClassDescriptor kNodeDescriptor = {"XNode", 0, sizeof(XNode), &CLSID_XNode, nullptr, 0,
                                                0,       3, nullptr};
XContainerClass g_nodeRecord(&kNodeDescriptor, XContainer::GetStaticClass(), &XContainerFactory<XNode>,
                             &RegisterNodeFields);
const HuxClassRegistrar g_nodeRegistrar(&g_nodeRecord);
} // namespace

XContainerClass* XNode::GetStaticClass()
{
    return &g_nodeRecord;
}

XNode::XNode() : m_bounds(kEmptySphere), m_boundBox(kEmptyBox) {}
