// The mesh's one shader uniform: found under the instance by a node name and a uniform name,
// written at once and again after a snapshot load.
#include <cstring>

#include "Skurls/Render/BaseMesh.h"
#include "XCtr/XContainer.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XConstantBuffer.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/uniforms/XUniform.h"
#include "XS/uniforms/XUniformFloat.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "Xrm/meshes/XMeshInstance.h"

namespace
{
// Skips entries that aren't uniforms, for which the cast gives null, and returns the first with
// exactly this name.
XUniform* Named(const HuxArrayRef<HuxContainerArray>& list, const char* name)
{
    IXSerializable* const* items = list.GetElementsAs<IXSerializable*>();
    for (uint32_t i = 0; i < list.GetCount(); ++i)
    {
        auto* uniform = XSCast<XUniform>(items[i]);
        if (uniform != nullptr && std::strcmp(static_cast<const char*>(uniform->m_name), name) == 0)
            return uniform;
    }
    return nullptr;
}
} // namespace

// Goes from the named node to its shader instance and searches the shader's own uniforms before
// those in its constant buffers, so a direct uniform wins over one of the same name in a buffer. A
// missing step on the way gives null.
IXSerializable* BaseMesh::FindUniform(const char* searchName, const char* uniformName) const
{
    if (m_instance == nullptr || searchName == nullptr || uniformName == nullptr)
        return nullptr;
    auto* shape = XSCast<XPsShape>(m_instance->FindNode(searchName));
    XPsShaderInstance* shader = shape != nullptr ? shape->GetShaderInstance() : nullptr;
    if (shader == nullptr)
        return nullptr;
    XUniform* found = Named(shader->m_uniforms, uniformName);
    IXSerializable* const* buffers = shader->m_constantBuffers.GetElementsAs<IXSerializable*>();
    for (uint32_t i = 0; found == nullptr && i < shader->m_constantBuffers.GetCount(); ++i)
    {
        if (auto* buffer = XSCast<XConstantBuffer>(buffers[i]))
            found = Named(buffer->m_uniforms, uniformName);
    }
    return found;
}

// Both fields are cleared first, so a null name is stored as an empty one and nothing is left of a
// longer earlier name.
void BaseMesh::StoreUniformNames(const char* searchName, const char* uniformName)
{
    // At most 39 characters each, the rest of the field zero.
    std::memset(m_block.uniformSearchName, 0, kNameSize);
    std::memset(m_block.uniformName, 0, kNameSize);
    if (searchName != nullptr)
        std::memcpy(m_block.uniformSearchName, searchName, strnlen(searchName, kNameSize - 1));
    if (uniformName != nullptr)
        std::memcpy(m_block.uniformName, uniformName, strnlen(uniformName, kNameSize - 1));
}

// The names and the value are kept in the block even when no such uniform is found now.
void BaseMesh::SetShaderFloat(const char* searchName, const char* uniformName, float value)
{
    if (auto* uniform = XSCast<XUniformFloat>(FindUniform(searchName, uniformName)))
        uniform->SetValue(value);
    StoreUniformNames(searchName, uniformName);
    m_block.uniformValue = value;
}

void BaseMesh::BindShaderVector(const char* searchName, const char* uniformName)
{
    // Dropped first, so a failed search leaves no uniform from an earlier bind; SetShaderVector
    // then changes the block alone.
    m_boundUniform.Reset();
    if (auto* uniform = XSCast<XUniformVector4f>(FindUniform(searchName, uniformName)))
        m_boundUniform = static_cast<IXSerializable*>(uniform);
    StoreUniformNames(searchName, uniformName);
    // kVectorUniform takes the place of a float value and marks that the stored names belong to a
    // vector.
    m_block.uniformValue = kVectorUniform;
}

// Reaches the shader through the uniform that BindShaderVector found, so the bind must come first.
void BaseMesh::SetShaderVector(float x, float y, float z, float w)
{
    m_block.uniformVector[0] = x;
    m_block.uniformVector[1] = y;
    m_block.uniformVector[2] = z;
    m_block.uniformVector[3] = w;
    if (auto* uniform = XSCast<XUniformVector4f>(m_boundUniform.Get()))
        uniform->SetValue({x, y, z, w});
}
