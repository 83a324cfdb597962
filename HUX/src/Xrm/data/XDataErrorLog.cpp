/*
 * Joins reports into one growing text, checking its length before each append, and tracks their
 * highest level until a reset.
 */
#include "Xrm/data/XDataErrorLog.h"

#include <cstring>

void XDataErrorLog::Append(int32_t level, const char* text)
{
    if (level > m_maxLevel)
        m_maxLevel = level;
    const uint32_t length = m_text.GetLength();
    // The length before the append decides, so no report is cut: at 10,239 bytes the next one
    // still goes in whole.
    if (length <= kMaxLength)
    {
        if (length != 0)
            m_text += kSeparator;
        m_text += text != nullptr ? text : "";
        return;
    }
    const uint32_t marker = static_cast<uint32_t>(std::strlen(kTruncated));
    // The log may already end in the marker from an earlier call.
    if (length < marker || std::strcmp(static_cast<const char*>(m_text) + length - marker, kTruncated) != 0)
        m_text += kTruncated;
}

void XDataErrorLog::Reset()
{
    m_maxLevel = 0;
    m_text = "";
}
