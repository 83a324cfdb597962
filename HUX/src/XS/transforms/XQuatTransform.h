// XQuatTransform: a matrix core that also carries a rotation quaternion. Nothing composes the
// matrix from it: the actions are to use "Matrix" as stored. The quaternion-changed flag (not a field)
// is true when made and set again by the Quat setter, for the code that converts it.
#pragma once

#include "XMath/XQuat.h"
#include "XS/transforms/XMatrix.h"

extern const CLSID CLSID_XQuatTransform;

class XQuatTransform : public XMatrix
{
public:
    // In the Quat type's storage order (x, y, z, w).
    static constexpr XQuat kInitialQuat = {0.0f, 0.0f, 1.0f, 0.0f};

    static XContainerClass* GetStaticClass();

    const XQuat& GetQuat() const { return m_quat; }
    // Stores and raises the quaternion-changed flag; the flags word is left alone.
    void SetQuat(const XQuat& quat);
    bool IsQuatChanged() const { return m_quatChanged; }

    XQuat m_quat = kInitialQuat;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XQuatTransform() = default;
    ~XQuatTransform() override = default;

private:
    bool m_quatChanged = true;
};
