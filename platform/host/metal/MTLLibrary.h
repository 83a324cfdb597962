// A shader library of the host's Metal layer: a set of named functions. The default library
// stands for the application's compiled shaders; the host has no compiler, so its functions
// are the names the program or a test adds. Made by a device.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace host
{
enum MTLFunctionType
{
    MTLFunctionTypeVertex = 1,
    MTLFunctionTypeFragment = 2,
    MTLFunctionTypeKernel = 3,
};

class MTLFunction
{
public:
    MTLFunction(std::string name, MTLFunctionType type) : m_name(std::move(name)), m_type(type) {}
    const std::string& name() const { return m_name; }
    MTLFunctionType functionType() const { return m_type; }

private:
    std::string m_name;
    MTLFunctionType m_type;
};

class MTLLibrary
{
public:
    // The names of its functions, in the order they were added.
    std::vector<std::string> functionNames() const;
    // Null when the library has no function of that name.
    std::shared_ptr<MTLFunction> newFunctionWithName(const std::string& name) const;

    // Host only: adds (or replaces) a function; a name ending "_vs" is a vertex function,
    // "_fs" a fragment function, anything else a kernel unless a type is given.
    void AddFunction(const std::string& name);
    void AddFunction(const std::string& name, MTLFunctionType type);

private:
    std::vector<std::shared_ptr<MTLFunction>> m_functions;
};
} // namespace host
