// The pictures of the Gui's four pointer cursors, which the start-up bundle carries as sprite
// sets of the same names and the front end's GUI blob places with their hotspots: 16 rows of 16
// texels, the first row the top; '#' is opaque black (the outline), 'o' opaque white (the fill),
// ' ' clear.
#pragma once

#include <cstdint>

namespace GuiCursorArt
{
constexpr uint16_t kSize = 16;

struct Cursor
{
    const char* name;
    const char* rows[kSize];
};

// In the order of the cursor indices the boot hands the Gui (0 to 3).
inline constexpr Cursor kCursors[] = {
    {"PointerCursor",
     {"#               ", "##              ", "#o#             ", "#oo#            ",
      "#ooo#           ", "#oooo#          ", "#ooooo#         ", "#oooooo#        ",
      "#ooooooo#       ", "#oooooooo#      ", "#ooooo#####     ", "#oo#oo#         ",
      "#o# #oo#        ", "##   #oo#       ", "#    #oo#       ", "      ##        "}},
    {"HandCursorNormal",
     {"      ##        ", "   ## #o###     ", "  #o##o#o#o#    ", "  #o#o#o#o#o#   ",
      "  #o#o#o#o#o#   ", "  #o#o#o#o#o#   ", "  #o#ooooo#o#   ", "## #oooooooo#   ",
      "#o##oooooooo#   ", "#oo#ooooooo#    ", " #ooooooooo#    ", "  #oooooooo#    ",
      "  #ooooooo#     ", "   #oooooo#     ", "   #oooooo#     ", "   ########     "}},
    {"HandCursorPoint",
     {"     ##         ", "    #oo#        ", "    #oo#        ", "    #oo#        ",
      "    #oo###      ", "    #oo#oo###   ", " ## #oo#oo#oo#  ", "#oo##oooooo#o#  ",
      "#ooo#oooooooo#  ", " #oooooooooooo# ", "  #ooooooooooo# ", "  #oooooooooo#  ",
      "   #ooooooooo#  ", "   #oooooooo#   ", "    #ooooooo#   ", "    #########   "}},
    {"HandCursorGrab",
     {"                ", "                ", "                ", "    ## ## ##    ",
      "   #oo#oo#oo##  ", "  ##oo#oo#oo#o# ", " #o#oo#oo#oo#o# ", " #oooooooooooo# ",
      " #oooooooooooo# ", "  #ooooooooooo# ", "  #oooooooooo#  ", "   #ooooooooo#  ",
      "   #oooooooo#   ", "    #ooooooo#   ", "    #########   ", "                "}},
};
} // namespace GuiCursorArt
