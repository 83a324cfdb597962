/*
 * Registers the transform's components as fields and routes their setters through SetComponent,
 * which stores the value and then marks the core changed. No matrix is computed here: the mark is
 * what makes XUpdateTransformMatrix compose a new one later.
 */
#include "XS/transforms/XTransform.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XTransform = {0x6FBF0008, 0x51C8, 0x4407, {0x9B, 0xA0, 0x00, 0x86, 0x4B, 0x1A, 0x0A, 0x8E}};

// Entry n names RotateOrder value n, so entry 3 is kRotateOrderXZY; keep both lists in step.
const char* const g_RotateOrder_Items[] = {"kRotateOrderXYZ",
                                           "kRotateOrderYZX",
                                           "kRotateOrderZXY",
                                           "kRotateOrderXZY",
                                           "kRotateOrderYXZ",
                                           "kRotateOrderZYX",
                                           nullptr};
const XSubTypeRecord g_SubType_RotateOrder = {"RotateOrder", 0, g_RotateOrder_Items};

// XTransform befriends this struct, which lets the field table take the addresses of private
// members.
struct XTransformFields
{
    static HRESULT Register(HuxClass* record);
};

HRESULT XTransformFields::Register(HuxClass* record)
{
    using T = XTransform;
    static const XFieldEntry kFields[] = {
        XSFVector3fDescriptor::Field("Translate", &T::m_translate, 2, &T::GetTranslate, &T::SetTranslate),
        XSFVector3fDescriptor::Field("Rotate", &T::m_rotate, 3, &T::GetRotate, &T::SetRotate),
        XSFVector3fDescriptor::Field("Scale", &T::m_scale, 4, &T::GetScale, &T::SetScale)
            .Default(XTransform::kUnitScale),
        XSFEnumDescriptor::Field("RotateOrder", &T::m_rotateOrder, 5, &T::GetRotateOrder, &T::SetRotateOrder,
                                 {.subType = &g_SubType_RotateOrder}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

XS_DEFINE_CONTAINER_CLASS(XTransform, XMatrix, 0, XTransformFields::Register)

void XTransform::MarkChanged()
{
    // Only flags the core, so setting translation, rotation and scale in turn costs one rebuild at
    // the next update.
    XSMarkChanged(this);
}

void XTransform::SetTranslate(const XVector3f& value)
{
    SetComponent(m_translate, value);
}

void XTransform::SetRotate(const XVector3f& value)
{
    SetComponent(m_rotate, value);
}

void XTransform::SetScale(const XVector3f& value)
{
    SetComponent(m_scale, value);
}

void XTransform::SetRotateOrder(uint32_t value)
{
    // Stored without a range check; XEulerRotation treats a value above 5 as kRotateOrderXYZ.
    SetComponent(m_rotateOrder, value);
}
