// Collects the world system's diagnostics while it lives, so a test reads what would have been
// said; the previous handler comes back when it goes.
#pragma once

#include <string>
#include <vector>

#include "WorldSystem/Files/WSRM_Printf.h"

class DiagnosticLog
{
public:
    struct Entry
    {
        std::string text;
        bool error;
    };

    DiagnosticLog() : m_previous(WSRM_SetDiagnosticHandler(&Record)) { s_entries.clear(); }
    ~DiagnosticLog()
    {
        WSRM_SetDiagnosticHandler(m_previous);
        s_entries.clear();
    }
    DiagnosticLog(const DiagnosticLog&) = delete;
    DiagnosticLog& operator=(const DiagnosticLog&) = delete;

    const std::vector<Entry>& Entries() const { return s_entries; }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Entry& entry : s_entries)
            texts.push_back(entry.text);
        return texts;
    }
    void Clear() { s_entries.clear(); }

private:
    static void Record(const char* text, bool error) { s_entries.push_back({text, error}); }

    inline static std::vector<Entry> s_entries;
    WSRM_DiagnosticFunc m_previous;
};
