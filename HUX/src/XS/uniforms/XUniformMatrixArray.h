// XUniformMatrixArray: the bone matrices of the drawn skin shape. The renderer copies the
// shape's "BoneTransforms" bytes unchanged into the uniform buffer; the uniform has no value
// of its own (archives before version 2 stored one, which is read and dropped).
#pragma once

#include "XS/uniforms/XUniform.h"

extern const CLSID CLSID_XUniformMatrixArray;

class XUniformMatrixArray : public XUniform
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XUniformMatrixArray() = default;
    ~XUniformMatrixArray() override = default;
};
