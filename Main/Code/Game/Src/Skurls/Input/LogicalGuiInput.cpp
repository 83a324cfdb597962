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

XString LogicalGuiInput::ToString()
{
    return XString();
}
