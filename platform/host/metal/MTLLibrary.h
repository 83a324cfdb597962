// Shader libraries of the host's Metal layer. The default library holds the functions compiled
// from the GLSL sources under shaders/ when the program was built (the SPIR-V is part of the
// program), each named as the phone's library names it: "XPrim_PolyShaderV", "UI_Trans_Emis_vs".
// A function's interface is read once from its code (SpirvInterface.h). Made by a device.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "metal/MetalObject.h"
#include "metal/SpirvInterface.h"

namespace host
{
enum MTLFunctionType
{
    MTLFunctionTypeVertex = 1,
    MTLFunctionTypeFragment = 2,
    MTLFunctionTypeKernel = 3,
};

class MTLFunction : public MetalObject
{
public:
    MTLFunction(std::shared_ptr<MetalObjectCounts> counts, std::string name, MTLFunctionType type,
                std::vector<uint32_t> code);

    const std::string& name() const { return m_name; }
    MTLFunctionType functionType() const { return m_type; }

    // Host only: the SPIR-V words and what they declare.
    const std::vector<uint32_t>& GetCode() const { return m_code; }
    const SpirvInterface& GetInterface() const { return m_interface; }

private:
    std::string m_name;
    MTLFunctionType m_type;
    std::vector<uint32_t> m_code;
    SpirvInterface m_interface;
};

class MTLLibrary : public MetalObject
{
public:
    // The program's compiled functions, less those named in hidden (a test's missing functions).
    MTLLibrary(std::shared_ptr<MetalObjectCounts> counts, const std::set<std::string>& hidden);

    // The names of its functions, sorted.
    std::vector<std::string> functionNames() const;
    // The same object on every call; null when the library has no function of that name.
    std::shared_ptr<MTLFunction> newFunctionWithName(const std::string& name) const;

private:
    std::vector<std::shared_ptr<MTLFunction>> m_functions;
};

// The functions built into the program (generated from shaders/ at build time).
struct MetalShaderSource
{
    const char* name;
    MTLFunctionType type;
    const unsigned char* code;
    unsigned long size;
};
const MetalShaderSource* GetMetalShaderSources(unsigned long* count);
} // namespace host
