// HowToPlay: the pages of the how-to-play screens, each a title and a body (text ids) and a
// picture, read once from "bootScripts:/Scripts/HowToPlay.txt" at service start and kept for the
// run. The screen's data fields list one entry per page and show the chosen page's three texts;
// pages are numbered from 0 here.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

namespace HuxScript
{
class Datum;
}

namespace HowToPlay
{
constexpr const char* kPath = "bootScripts:/Scripts/HowToPlay.txt";

// The first call reads the file (a file that does not read leaves no pages); later calls do
// nothing.
void Load();
// The same with the file already read (null: it did not read); kept with a reference.
void Load(HuxScript::Datum* file);
// The pages, or -1 while none were read.
int32_t GetPageCount();
// The page's field, empty for a page past the last, a page without it, or no pages.
XString GetPageTitle(uint32_t page);
XString GetPageText(uint32_t page);
XString GetPageImage(uint32_t page);
// The pages dropped and the next Load reads again: a second game in the process reads its own.
void Reset();
} // namespace HowToPlay
