// XTransform: a matrix core built from a translation, Euler angles applied in a chosen order
// and a per-axis scale. Its component setters mark the core changed, so that the scene actions
// rebuild "Matrix" through XUpdateTransformMatrix before they apply it. Pivot, joint and
// view-aligned transforms derive from it.
#pragma once

#include "XCtr/XFieldRecord.h"
#include "XMath/XVector.h"
#include "XS/transforms/XMatrix.h"

extern const CLSID CLSID_XTransform;

// The axes in the order their rotations are applied to a point: XYZ rotates about x first.
enum RotateOrder : uint32_t
{
    kRotateOrderXYZ = 0,
    kRotateOrderYZX = 1,
    kRotateOrderZXY = 2,
    kRotateOrderXZY = 3,
    kRotateOrderYXZ = 4,
    kRotateOrderZYX = 5
};
extern const char* const g_RotateOrder_Items[];
extern const XSubTypeRecord g_SubType_RotateOrder;

class XTransform : public XMatrix
{
public:
    static constexpr uint8_t kFieldCount = XMatrix::kFieldCount + 4;
    static constexpr XVector3f kUnitScale = {1.0f, 1.0f, 1.0f};

    static XContainerClass* GetStaticClass();

    // Each setter stores the value and marks the core changed.
    const XVector3f& GetTranslate() const { return m_translate; }
    void SetTranslate(const XVector3f& value);
    const XVector3f& GetRotate() const { return m_rotate; }
    void SetRotate(const XVector3f& value);
    const XVector3f& GetScale() const { return m_scale; }
    void SetScale(const XVector3f& value);
    uint32_t GetRotateOrder() const { return m_rotateOrder; }
    void SetRotateOrder(uint32_t value);

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTransform() = default;
    ~XTransform() override = default;

    // Stores a component of a derived transform and marks the core changed.
    template <class T> void SetComponent(T& member, const T& value)
    {
        member = value;
        MarkChanged();
    }
    void MarkChanged();

private:
    // Only the setters and the field records (archive reads store into the members without
    // them, leaving the flag as the factory set it) reach the components.
    friend struct XTransformFields;
    XVector3f m_translate = {0.0f, 0.0f, 0.0f};
    XVector3f m_rotate = {0.0f, 0.0f, 0.0f}; // radians about x, y, z
    XVector3f m_scale = kUnitScale;
    uint32_t m_rotateOrder = kRotateOrderXYZ;
};
