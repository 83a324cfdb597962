#include "metal/MTLLibrary.h"

namespace host
{
namespace
{
bool EndsWith(const std::string& text, const char* tail)
{
    const std::string suffix = tail;
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
} // namespace

std::vector<std::string> MTLLibrary::functionNames() const
{
    std::vector<std::string> names;
    names.reserve(m_functions.size());
    for (const auto& function : m_functions)
        names.push_back(function->name());
    return names;
}

std::shared_ptr<MTLFunction> MTLLibrary::newFunctionWithName(const std::string& name) const
{
    for (const auto& function : m_functions)
    {
        if (function->name() == name)
            return function;
    }
    return nullptr;
}

void MTLLibrary::AddFunction(const std::string& name)
{
    MTLFunctionType type = MTLFunctionTypeKernel;
    if (EndsWith(name, "_vs"))
        type = MTLFunctionTypeVertex;
    else if (EndsWith(name, "_fs"))
        type = MTLFunctionTypeFragment;
    AddFunction(name, type);
}

void MTLLibrary::AddFunction(const std::string& name, MTLFunctionType type)
{
    for (auto& function : m_functions)
    {
        if (function->name() == name)
        {
            function = std::make_shared<MTLFunction>(name, type);
            return;
        }
    }
    m_functions.push_back(std::make_shared<MTLFunction>(name, type));
}
} // namespace host
