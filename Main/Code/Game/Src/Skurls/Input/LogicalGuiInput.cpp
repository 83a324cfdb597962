#include "Skurls/Input/LogicalGuiInput.h"

void LogicalGuiInput::Update() {}

HRESULT LogicalGuiInput::WriteState(StreamWriter*)
{
    return S_OK;
}

HRESULT LogicalGuiInput::ReadState(StreamReader*)
{
    return S_OK;
}

void LogicalGuiInput::EnableNode(uint32_t, bool) {}

XString LogicalGuiInput::ToString()
{
    return XString();
}
