#include "ui/Widgets/cIP2_2DTextEntry.h"

bool cIP2_2DTextEntry::s_bTyping = false;

cIP2_2DTextEntry::~cIP2_2DTextEntry()
{
    EndEditing();
}

void cIP2_2DTextEntry::Reset()
{
    EndEditing();
    cIP2_2DP::Reset();
}

void cIP2_2DTextEntry::BeginEditing()
{
    m_bEditing = true;
    s_bTyping = true;
}

void cIP2_2DTextEntry::EndEditing()
{
    if (!m_bEditing)
        return;
    m_bEditing = false;
    s_bTyping = false;
}
