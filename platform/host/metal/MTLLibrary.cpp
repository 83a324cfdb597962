/*
 * Turns the embedded shader table into function objects once, when the library is built, and
 * serves lookups from that sorted list. Each function copies its code into words and reads its
 * interface from them, so later lookups parse nothing and hand out shared pointers to the same
 * objects.
 */
#include "metal/MTLLibrary.h"

#include <algorithm>
#include <cstring>

namespace host
{
// The interface is read from m_code, since the code parameter has been moved from by then; m_code
// must stay declared before m_interface.
MTLFunction::MTLFunction(std::shared_ptr<MetalObjectCounts> counts, std::string name, MTLFunctionType type,
                         std::vector<uint32_t> code)
    : MetalObject(std::move(counts), MTLObjectKind::Function), m_name(std::move(name)), m_type(type),
      m_code(std::move(code)), m_interface(ReadSpirvInterface(m_code.data(), m_code.size()))
{
}

MTLLibrary::MTLLibrary(std::shared_ptr<MetalObjectCounts> counts, const std::set<std::string>& hidden)
    : MetalObject(counts, MTLObjectKind::Library)
{
    unsigned long count = 0;
    const MetalShaderSource* sources = GetMetalShaderSources(&count);
    for (unsigned long i = 0; i < count; ++i)
    {
        if (hidden.count(sources[i].name) != 0)
            continue;
        // The embedded bytes carry no alignment: copy them into words.
        std::vector<uint32_t> code(sources[i].size / 4);
        std::memcpy(code.data(), sources[i].code, code.size() * 4);
        m_functions.push_back(std::make_shared<MTLFunction>(counts, sources[i].name, sources[i].type, std::move(code)));
    }
    // newFunctionWithName does a binary search with this same ordering, so the list must stay
    // sorted by name after any change.
    std::sort(m_functions.begin(), m_functions.end(),
              [](const std::shared_ptr<MTLFunction>& a, const std::shared_ptr<MTLFunction>& b)
              { return a->name() < b->name(); });
}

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
    const auto found = std::lower_bound(m_functions.begin(), m_functions.end(), name,
                                        [](const std::shared_ptr<MTLFunction>& f, const std::string& n)
                                        { return f->name() < n; });
    // lower_bound gives the first name not less than the one asked for, which may be a different
    // name, hence the second test.
    if (found == m_functions.end() || (*found)->name() != name)
        return nullptr;
    return *found;
}
} // namespace host
