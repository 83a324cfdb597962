/*
 * Resolves shader names to function wrappers and answers lookups in the shader tables. A name
 * first goes through the function-name table, which may replace it and its hash with those of a
 * library function; then the cache is searched, and a miss loads the function from the library.
 * Preloading and GetFunction share this cache, so a preloaded name costs a search and no load. The
 * remaining lookups go straight to the tables.
 */
#include <cstring>
#include <string>

#include "XRender/XRenderModule.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalDeviceState.h"
#include "XRender/metal/HMetalFunction.h"
#include "XRender/metal/HMetalShaderTables.h"
#include "metal/MTLLibrary.h"

namespace
{
const HMetalFunctionCacheEntry* FindCached(const HMetalDeviceState& state, const char* name, uint64_t hash)
{
    // Comparing the hash first spares most string comparisons; the name still decides, because two
    // names may share a hash.
    for (const HMetalFunctionCacheEntry& entry : state.functions)
    {
        if (entry.hash == hash && std::strcmp(entry.name, name) == 0)
            return &entry;
    }
    return nullptr;
}
} // namespace

void HMetalDevice::LoadFunctions()
{
    // Every function the table names is loaded now, so no frame waits for one.
    for (const FunctionNameRow& row : m_pState->tables.GetFunctionRows())
    {
        const char* name = row.libraryName;
        uint64_t hash = row.libraryHash;
        // The library name is looked up once more because GetFunction would do so if handed that
        // name; both then reach the same cache entry.
        if (const FunctionNameRow* again = m_pState->tables.FindFunctionRow(name, hash))
        {
            name = again->libraryName;
            hash = again->libraryHash;
        }
        if (FindCached(*m_pState, name, hash) == nullptr)
            CreateFunction(name, hash);
    }
}

HMetalFunction* HMetalDevice::GetFunction(const char* name)
{
    if (!IsInitialised() || name == nullptr)
        return nullptr;
    uint64_t hash = HMetalHashName(name);
    if (const FunctionNameRow* row = m_pState->tables.FindFunctionRow(name, hash))
    {
        name = row->libraryName;
        hash = row->libraryHash;
    }
    if (const HMetalFunctionCacheEntry* cached = FindCached(*m_pState, name, hash))
        return cached->function;
    return CreateFunction(name, hash);
}

HMetalFunction* HMetalDevice::CreateFunction(const char* name, uint64_t hash)
{
    const size_t length = std::strlen(name);
    if (length > kMaxFunctionName)
    {
        // Cut short it would be another function's name.
        XRenderLogError("Metal device: function name \"%.40s...\" is %zu bytes, more than %u fit", name,
                        length, kMaxFunctionName);
        return nullptr;
    }
    // A miss in the library is not cached, so asking again for an absent name searches the library
    // again.
    std::shared_ptr<host::MTLFunction> function = m_pState->library->newFunctionWithName(name);
    if (!function)
        return nullptr;
    HMetalFunction* wrapper = MakeWrapper<HMetalFunction>();
    wrapper->GetImpl()->function = function;
    wrapper->SetValid(true);
    HMetalFunctionCacheEntry entry = {};
    // No terminator is copied: the zeroed entry supplies it, and a name of 63 bytes still leaves
    // the last of the 64 bytes zero.
    std::memcpy(entry.name, name, length);
    entry.hash = hash;
    entry.function = wrapper;
    m_pState->functions.push_back(entry);
    return wrapper;
}

void HMetalDevice::FindUniform(const char* shaderName, const char* uniformName, int32_t* bufferIndex,
                               int32_t* offset, int32_t* size) const
{
    if (IsInitialised())
        m_pState->tables.FindUniform(shaderName, uniformName, bufferIndex, offset, size);
}

int32_t HMetalDevice::FindTextureIndex(const char* shaderName, const char* textureName) const
{
    return IsInitialised() ? m_pState->tables.FindTextureIndex(shaderName, textureName) : -1;
}

int32_t HMetalDevice::GetUniformLayoutSize(const char* shaderName) const
{
    return IsInitialised() ? m_pState->tables.GetGroupSize(shaderName) : 0;
}

int32_t HMetalDevice::GetVertexAttributeIndex(bool ready, const char* shaderName,
                                              const char* attributeName) const
{
    // The caller's flag decides here, not IsInitialised, since this lookup uses no device state.
    return ready ? HMetalFindVertexAttribute(shaderName, attributeName) : -1;
}
