#include "Skurls/Input/InputActions.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
struct Action
{
    std::string name;
    bool mappable;
};

std::vector<Action>& Actions()
{
    static std::vector<Action> actions;
    return actions;
}
} // namespace

int32_t RegisterInputAction(const char* name, bool mappable)
{
    if (name == nullptr || FindInputAction(name) >= 0 || Actions().size() >= kMaxInputActions)
        return -1;
    Actions().push_back(Action{name, mappable});
    return static_cast<int32_t>(Actions().size() - 1);
}

uint32_t GetInputActionCount()
{
    return static_cast<uint32_t>(Actions().size());
}

const char* GetInputActionName(uint32_t index)
{
    return index < Actions().size() ? Actions()[index].name.c_str() : nullptr;
}

bool IsMappableAction(uint32_t index)
{
    return index < Actions().size() && Actions()[index].mappable;
}

int32_t FindInputAction(const char* name)
{
    if (name == nullptr)
        return -1;
    for (size_t i = 0; i < Actions().size(); ++i)
    {
        if (Actions()[i].name == name)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void ClearInputActions()
{
    Actions().clear();
}

int32_t NamedInputAction::Index()
{
    const char* held = m_index >= 0 ? GetInputActionName(uint32_t(m_index)) : nullptr;
    if (held == nullptr || std::strcmp(held, m_name) != 0)
        m_index = FindInputAction(m_name);
    return m_index;
}
