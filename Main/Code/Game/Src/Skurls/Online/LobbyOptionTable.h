// LobbyOptionTable: one of the lobby's two option tables (0 the host's online options, 1 the
// local match's). An option is a key, its choices (a display name and a data value each) and the
// selected choice; the table remembers that something in it changed until the mark is taken.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/XString.h"

struct LobbyOption
{
    struct Choice
    {
        XString name;
        uint32_t value = 0;
    };
    int32_t key = -1;
    std::vector<Choice> choices;
    int32_t selected = 0;

    // The selected choice; null when the selection is outside the choices.
    const Choice* GetSelected() const;
    Choice* GetSelected();
};

class LobbyOptionTable
{
public:
    // The option of the key; null when missing.
    const LobbyOption* Find(int32_t key) const;
    LobbyOption* Find(int32_t key);
    // The option of the key made anew with the choices, choice 0 selected (an existing one is
    // replaced).
    LobbyOption& Put(int32_t key, std::vector<LobbyOption::Choice> choices);
    // Every option gone.
    void Clear();

    void MarkChanged() { m_changed = true; }
    // Whether something changed since the last take; cleared.
    bool TakeChanged()
    {
        const bool changed = m_changed;
        m_changed = false;
        return changed;
    }

private:
    std::vector<LobbyOption> m_options;
    bool m_changed = false;
};
