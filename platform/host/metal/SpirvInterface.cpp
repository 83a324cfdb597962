#include "metal/SpirvInterface.h"

#include <unordered_map>

namespace host
{
namespace
{
constexpr uint32_t kMagic = 0x07230203u;
constexpr uint32_t kOpEntryPoint = 15;
constexpr uint32_t kOpVariable = 59;
constexpr uint32_t kOpDecorate = 71;
constexpr uint32_t kDecorationBuiltIn = 11;
constexpr uint32_t kDecorationLocation = 30;
constexpr uint32_t kDecorationBinding = 33;
constexpr uint32_t kDecorationDescriptorSet = 34;
constexpr uint32_t kStorageUniformConstant = 0;
constexpr uint32_t kStorageInput = 1;
constexpr uint32_t kStorageUniform = 2;

struct Decorations
{
    int64_t location = -1;
    int64_t binding = -1;
    int64_t set = -1;
    bool builtIn = false;
};
} // namespace

SpirvInterface ReadSpirvInterface(const uint32_t* words, size_t wordCount)
{
    SpirvInterface result;
    if (words == nullptr || wordCount < 5 || words[0] != kMagic)
        return result;
    std::unordered_map<uint32_t, Decorations> decorations;
    struct Variable
    {
        uint32_t id;
        uint32_t storage;
    };
    Variable variables[256];
    size_t variableCount = 0;
    bool overflow = false;
    for (size_t at = 5; at < wordCount;)
    {
        const uint32_t length = words[at] >> 16;
        const uint32_t opcode = words[at] & 0xFFFFu;
        if (length == 0 || at + length > wordCount)
            return SpirvInterface{};
        const uint32_t* op = words + at;
        if (opcode == kOpEntryPoint && length >= 2 && result.executionModel == ~0u)
            result.executionModel = op[1];
        else if (opcode == kOpDecorate && length >= 3)
        {
            Decorations& d = decorations[op[1]];
            if (op[2] == kDecorationBuiltIn)
                d.builtIn = true;
            else if (length >= 4 && op[2] == kDecorationLocation)
                d.location = op[3];
            else if (length >= 4 && op[2] == kDecorationBinding)
                d.binding = op[3];
            else if (length >= 4 && op[2] == kDecorationDescriptorSet)
                d.set = op[3];
        }
        else if (opcode == kOpVariable && length >= 4)
        {
            if (variableCount < 256)
                variables[variableCount++] = Variable{op[2], op[3]};
            else
                overflow = true;
        }
        at += length;
    }
    for (size_t i = 0; i < variableCount; ++i)
    {
        const auto found = decorations.find(variables[i].id);
        const Decorations d = found != decorations.end() ? found->second : Decorations{};
        const uint32_t storage = variables[i].storage;
        if (storage == kStorageInput)
        {
            if (!d.builtIn && d.location >= 0 && d.location < 32)
                result.inputLocations |= 1u << d.location;
        }
        else if (storage == kStorageUniform || storage == kStorageUniformConstant)
        {
            if (d.binding < 0 || d.binding >= 32 || d.set > 0)
            {
                result.unsupportedBindings = true;
                continue;
            }
            if (storage == kStorageUniform)
                result.uniformBindings |= 1u << d.binding;
            else
                result.textureBindings |= 1u << d.binding;
        }
        else if (d.binding >= 0)
            result.unsupportedBindings = true;
    }
    result.valid = result.executionModel != ~0u && !overflow;
    return result;
}
} // namespace host
