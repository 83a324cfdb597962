// XContainerSelector: a free-standing choice between containers: the actions visit
// Choices[CurrentChoice] as a node when it exists and is not null. It holds every choice by
// reference.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"

extern const CLSID CLSID_XContainerSelector;

class XContainerSelector : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    uint32_t m_currentChoice = 0;
    HuxArrayRef<HuxContainerArray> m_choices;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XContainerSelector() = default;
    ~XContainerSelector() override = default;
};
