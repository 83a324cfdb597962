#include "metal/SpirvInterface.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace host
{
namespace
{
constexpr uint32_t kMagic = 0x07230203u;
constexpr uint32_t kOpEntryPoint = 15;
constexpr uint32_t kOpTypeInt = 21;
constexpr uint32_t kOpTypeFloat = 22;
constexpr uint32_t kOpTypeVector = 23;
constexpr uint32_t kOpTypeMatrix = 24;
constexpr uint32_t kOpTypeArray = 28;
constexpr uint32_t kOpTypeStruct = 30;
constexpr uint32_t kOpTypePointer = 32;
constexpr uint32_t kOpConstant = 43;
constexpr uint32_t kOpVariable = 59;
constexpr uint32_t kOpDecorate = 71;
constexpr uint32_t kOpMemberDecorate = 72;
constexpr uint32_t kDecorationArrayStride = 6;
constexpr uint32_t kDecorationMatrixStride = 7;
constexpr uint32_t kDecorationBuiltIn = 11;
constexpr uint32_t kDecorationOffset = 35;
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
    uint32_t arrayStride = 0;
};

// What a uniform block's size is worked out from: the types (their defining instruction's
// operands), the members' offsets and matrix strides, and the constants that size arrays.
struct TypeTable
{
    struct Member
    {
        uint32_t offset = 0;
        uint32_t matrixStride = 0;
    };
    std::unordered_map<uint32_t, std::vector<uint32_t>> types; // id -> {opcode, operands after the id}
    std::unordered_map<uint32_t, std::vector<Member>> members;
    std::unordered_map<uint32_t, uint32_t> constants;
    const std::unordered_map<uint32_t, Decorations>* decorations = nullptr;

    // Bytes the type spans in a std140 block; 0 when it cannot tell.
    uint64_t Size(uint32_t id, uint32_t matrixStride, int depth) const
    {
        const auto found = types.find(id);
        if (found == types.end() || depth > 16)
            return 0;
        const std::vector<uint32_t>& t = found->second;
        switch (t[0])
        {
        case kOpTypeInt:
        case kOpTypeFloat: return t.size() > 1 ? t[1] / 8 : 0;
        case kOpTypeVector: return t.size() > 2 ? t[2] * Size(t[1], 0, depth + 1) : 0;
        case kOpTypeMatrix:
            if (t.size() < 3)
                return 0;
            return matrixStride != 0 ? uint64_t{t[2]} * matrixStride : t[2] * Size(t[1], 0, depth + 1);
        case kOpTypeArray:
        {
            if (t.size() < 3 || constants.count(t[2]) == 0)
                return 0;
            const auto d = decorations->find(id);
            const uint32_t stride = d != decorations->end() ? d->second.arrayStride : 0;
            const uint64_t length = constants.at(t[2]);
            return stride != 0 ? length * stride : length * Size(t[1], matrixStride, depth + 1);
        }
        case kOpTypeStruct:
        {
            const auto m = members.find(id);
            uint64_t end = 0;
            for (size_t i = 1; i < t.size(); ++i)
            {
                const bool known = m != members.end() && i - 1 < m->second.size();
                const Member member = known ? m->second[i - 1] : Member{};
                const uint64_t size = Size(t[i], member.matrixStride, depth + 1);
                if (size == 0)
                    return 0;
                end = std::max(end, member.offset + size);
            }
            return end;
        }
        default: return 0;
        }
    }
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
        uint32_t pointerType;
    };
    TypeTable table;
    table.decorations = &decorations;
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
            else if (length >= 4 && op[2] == kDecorationArrayStride)
                d.arrayStride = op[3];
        }
        else if (opcode == kOpMemberDecorate && length >= 5 &&
                 (op[3] == kDecorationOffset || op[3] == kDecorationMatrixStride) && op[2] < 1024)
        {
            std::vector<TypeTable::Member>& members = table.members[op[1]];
            if (members.size() <= op[2])
                members.resize(op[2] + 1);
            (op[3] == kDecorationOffset ? members[op[2]].offset : members[op[2]].matrixStride) = op[4];
        }
        else if (opcode == kOpTypeInt || opcode == kOpTypeFloat || opcode == kOpTypeVector ||
                 opcode == kOpTypeMatrix || opcode == kOpTypeArray || opcode == kOpTypeStruct ||
                 opcode == kOpTypePointer)
        {
            if (length >= 2)
            {
                std::vector<uint32_t>& type = table.types[op[1]];
                type.assign(op + 2, op + length);
                type.insert(type.begin(), opcode);
            }
        }
        else if (opcode == kOpConstant && length >= 4)
            table.constants[op[2]] = op[3];
        else if (opcode == kOpVariable && length >= 4)
        {
            if (variableCount < 256)
                variables[variableCount++] = Variable{op[2], op[3], op[1]};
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
            {
                result.uniformBindings |= 1u << d.binding;
                // The variable is a pointer {storage class, block type}.
                const auto pointer = table.types.find(variables[i].pointerType);
                if (pointer != table.types.end() && pointer->second.size() >= 3)
                    result.uniformSizes[d.binding] = static_cast<uint32_t>(
                        std::min<uint64_t>(table.Size(pointer->second[2], 0, 0), UINT32_MAX));
            }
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
