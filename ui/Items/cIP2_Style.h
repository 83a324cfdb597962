// cIP2_Style: a named look of one widget kind: its states by name and the default click and
// focus sounds of the sound set current when it was read. Owned by the style guide.
#pragma once

#include <map>
#include <string>

#include "ui/Items/cIP2_StyleState.h"

class cIP2_Style
{
public:
    // The state of that name (case-sensitive), made with the defaults when missing.
    cIP2_StyleState& GetOrAddState(const std::string& stateName)
    {
        auto [at, added] = states.try_emplace(stateName);
        if (added)
            at->second.name = stateName.substr(0, cIP2_StyleState::kMaxText);
        return at->second;
    }

    std::string name;
    std::map<std::string, cIP2_StyleState> states;
    std::string selectSound;
    std::string highlightSound;
};
