/*
 * Keeps the options in a vector searched by key. Put and Clear set the changed mark themselves; an
 * edit through a pointer from Find shows only after MarkChanged.
 */
#include "Skurls/Online/LobbyOptionTable.h"

#include <utility>

const LobbyOption::Choice* LobbyOption::GetSelected() const
{
    return selected >= 0 && static_cast<size_t>(selected) < choices.size() ? &choices[static_cast<size_t>(selected)]
                                                                         : nullptr;
}

LobbyOption::Choice* LobbyOption::GetSelected()
{
    return const_cast<Choice*>(static_cast<const LobbyOption*>(this)->GetSelected());
}

const LobbyOption* LobbyOptionTable::Find(int32_t key) const
{
    for (const LobbyOption& option : m_options)
        if (option.key == key)
            return &option;
    return nullptr;
}

LobbyOption* LobbyOptionTable::Find(int32_t key)
{
    return const_cast<LobbyOption*>(static_cast<const LobbyOptionTable*>(this)->Find(key));
}

LobbyOption& LobbyOptionTable::Put(int32_t key, std::vector<LobbyOption::Choice> choices)
{
    LobbyOption* option = Find(key);
    if (option == nullptr)
    {
        // Growing the vector can move its options, so pointers from Find and references from an
        // earlier Put must not be kept across this.
        m_options.emplace_back();
        option = &m_options.back();
    }
    option->key = key;
    option->choices = std::move(choices);
    // With empty choices, 0 is out of range and GetSelected answers null.
    option->selected = 0;
    m_changed = true;
    return *option;
}

void LobbyOptionTable::Clear()
{
    m_options.clear();
    m_changed = true;
}
