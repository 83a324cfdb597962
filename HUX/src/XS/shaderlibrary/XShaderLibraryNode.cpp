/*
 * Registers the fieldless base node and supplies the name lookup that both kinds of shader node
 * share.
 */
#include "XS/shaderlibrary/XShaderLibraryNode.h"

#include "XS/core/XSClassKind.h"
#include "XS/core/XSClassRecord.h"
#include "XS/shaders/XShader.h"

const CLSID CLSID_XShaderLibraryNode = {
    0xCF540081, 0x295D, 0x4FF1, {0xB3, 0x41, 0x20, 0xE9, 0x94, 0xC3, 0x6E, 0xA3}};

// Since no fields are registered here, derived nodes number theirs from 0.
XS_DEFINE_CONTAINER_CLASS(XShaderLibraryNode, XContainer, 0, XSRegisterNoFields)

const XString& XShaderLibraryNode::ShaderNameOf(IXSerializable* instance)
{
    // Archives do not check a reference's class.
    XShader* shader = XSCast<XShader>(instance);
    return shader != nullptr ? shader->GetName() : HuxEmptyString;
}
