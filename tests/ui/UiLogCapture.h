// Takes the UI base library's text callback for the life of the object and keeps every line it
// is handed, from any thread; the callback before it is put back afterwards.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "ui/Base/cIPB_Log.h"

class UiLogCapture
{
public:
    UiLogCapture() : m_previous(cIPB_TextCallback.exchange(&Capture))
    {
        std::lock_guard<std::mutex> guard(Lock());
        Store().clear();
    }
    ~UiLogCapture() { cIPB_TextCallback.store(m_previous); }
    UiLogCapture(const UiLogCapture&) = delete;
    UiLogCapture& operator=(const UiLogCapture&) = delete;

    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> guard(Lock());
        return Store();
    }
    // Whether a line holds the text.
    bool Has(const std::string& text) const
    {
        for (const std::string& line : Lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(Lock());
        Store().clear();
    }
    // A warning line as the log builds it.
    static std::string Warning(const std::string& message)
    {
        return Decorated("WARNING", message);
    }
    static std::string Error(const std::string& message) { return Decorated("ERROR", message); }

private:
    static std::string Decorated(const char* kind, const std::string& message)
    {
        return std::string("[") + cIPB_GetBuildDate() + "] [" + cIPB_GetBuildTime() + "] --> ### " + kind +
               " ### --> [ " + message + " ]";
    }
    static void Capture(const char* text)
    {
        std::lock_guard<std::mutex> guard(Lock());
        Store().push_back(text != nullptr ? text : "<null>");
    }
    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    static std::vector<std::string>& Store()
    {
        static std::vector<std::string> lines;
        return lines;
    }

    cIPB_TextCallbackFunc m_previous;
};
