#include "Skurls/Screens/FrontEndMarks.h"

FrontEndMarks& FrontEndMarks::Get()
{
    static FrontEndMarks s_marks;
    return s_marks;
}
