// XMatrix: the group core that places its group's children by an explicit affine matrix
// (rows 0-2 the images of the axes, row 3 the translation). The transform cores derive it from
// their components; "Matrix" is what the scene actions are to apply to the children. "Flags"
// is carried for those actions and read by nothing here.
#pragma once

#include "XMath/XMatrixTypes.h"
#include "XS/nodes/XCore.h"

extern const CLSID CLSID_XMatrix;

class XMatrix : public XCore
{
public:
    static constexpr uint8_t kFieldCount = 2;
    static constexpr XMatrix43f kIdentity = {
        {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}}};

    static XContainerClass* GetStaticClass();

    // Plain stores: a Matrix written directly stays until a component setter marks the core changed.
    const XMatrix43f& GetMatrix() const { return m_matrix; }
    void SetMatrix(const XMatrix43f& matrix) { m_matrix = matrix; }

    XMatrix43f m_matrix = kIdentity;
    uint32_t m_flags = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XMatrix() = default;
    ~XMatrix() override = default;
};
