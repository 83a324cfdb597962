#include "XS/core/XSFieldAttributes.h"

XSFieldAttributes::XSFieldAttributes(const char* description)
{
    // A description is a text without a name.
    m_description[0] = {description, ""};
    m_list[0] = {"Description", m_description};
}

XSFieldAttributes::XSFieldAttributes(const char* versionKey, const char* fromVersion, const char* description)
{
    m_version[0] = {fromVersion, "FromVersion"};
    m_list[0] = {versionKey, m_version};
    if (description != nullptr)
    {
        m_description[0] = {description, ""};
        m_list[1] = {"Description", m_description};
    }
}
