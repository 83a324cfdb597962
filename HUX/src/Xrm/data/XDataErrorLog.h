// The data resource manager's error log: the highest level reported since the last reset and
// the reports' texts, separated by a line of dashes. Bank loads reset it and report their
// failures in it, and so do the manager's two resolvers; past 10,239 bytes it keeps only a
// truncation marker. Owned by the manager.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

class XDataErrorLog
{
public:
    static constexpr uint32_t kMaxLength = 10239;
    static constexpr const char* kSeparator = "\n------------------------------------\n";
    static constexpr const char* kTruncated = "\n\nTRUNCATED...\n";

    // Raises the highest level, then appends the text (after a separator when the log is not
    // empty) while the log is at most kMaxLength bytes long, else the truncation marker once.
    void Append(int32_t level, const char* text);
    void Reset();

    int32_t GetMaxLevel() const { return m_maxLevel; }
    const XString& GetText() const { return m_text; }

private:
    int32_t m_maxLevel = 0;
    XString m_text;
};
