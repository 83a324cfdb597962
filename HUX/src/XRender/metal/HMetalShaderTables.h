// The three name tables that tie the engine's shader names to the application's Metal library:
// engine program names to library function names (52 rows), the uniform and texture layout of
// each shader's library (104 rows in groups, one group per shader, with the byte offsets and the
// group sizes worked out when installed) and the vertex attribute index of each attribute name
// (24 rows). Every name is found by its hash (HMetalHashName). The Metal device installs the
// first two when it is initialised; the attribute table is built on first use.
#pragma once

#include <cstdint>
#include <vector>

// h = 5381, then h = h × 33 XOR byte for every byte (unsigned, 64-bit arithmetic); null and ""
// hash to 0. Case-sensitive.
uint64_t HMetalHashName(const char* name);

struct FunctionNameRow
{
    const char* engineName;
    const char* libraryName;
    uint64_t engineHash;
    uint64_t libraryHash;
};

struct ShaderUniformRow
{
    // Only the first row of a group names its shader.
    const char* shaderName;
    const char* uniformName;
    const char* textureName;
    uint64_t shaderHash;
    uint64_t uniformHash;
    uint64_t textureHash;
    int32_t bufferIndex;
    int32_t size;
    // Computed: the sum of the sizes of the group's rows before this one.
    int32_t offset;
    int32_t textureIndex;
    // Computed: the first row of the next group (the row count after the last group).
    int32_t nextGroup;
    // Computed: the sum of the group's sizes.
    int32_t groupSize;
};

struct VertexAttributeRow
{
    // "" matches every shader.
    const char* shaderName;
    const char* attributeName;
    uint64_t shaderHash;
    uint64_t attributeHash;
    int32_t attributeIndex;
};

// The rows as the library defines them, hashes and computed fields still 0.
const std::vector<FunctionNameRow>& GetFunctionNameRows();
const std::vector<ShaderUniformRow>& GetShaderUniformRows();

// The installed function-name and uniform tables.
class HMetalNameTables
{
public:
    // Hashes every row, then groups the uniform rows and works out offsets and sizes.
    void Install();

    const std::vector<FunctionNameRow>& GetFunctionRows() const { return m_functions; }
    const std::vector<ShaderUniformRow>& GetUniformRows() const { return m_uniforms; }

    // The row whose engine name is name (hash given), or null.
    const FunctionNameRow* FindFunctionRow(const char* name, uint64_t hash) const;
    // The first row of the shader's group, or -1.
    int32_t FindGroup(const char* shaderName) const;
    // The buffer index, offset and size of the last row of the shader's group naming the
    // uniform; false, all left alone, when there is none.
    bool FindUniform(const char* shaderName, const char* uniformName, int32_t* bufferIndex, int32_t* offset,
                     int32_t* size = nullptr) const;
    // The texture index of the first row of the group naming the texture, or -1.
    int32_t FindTextureIndex(const char* shaderName, const char* textureName) const;
    // The bytes of the shader's uniforms, 0 for a shader without a group.
    int32_t GetGroupSize(const char* shaderName) const;

private:
    std::vector<FunctionNameRow> m_functions;
    std::vector<ShaderUniformRow> m_uniforms;
};

// The attribute index of the name for the shader: the first row naming the attribute whose
// shader is the one given or any shader; -1 when none. The table is built on the first call.
int32_t HMetalFindVertexAttribute(const char* shaderName, const char* attributeName);
