// Made by tools/make_icons.py: the application icon in 16 colours.
#include "res/icon_images.h"

// Pairs of a letter and its colour as #RRGGBB hex, separated by spaces. The rows of kIcon32 and
// kIcon16 are drawn with these letters, one character a pixel, plus spaces, which have no entry
// here. kIcon32 has 32 rows of 32 characters.
const char* const kIconPalette = "n #000080 w #FFFFFF s #C0C0C0 g #808080";

// One row of the picture a line.
// clang-format off
const char* const kIcon32[32] = {
    "                                ",
    "    gnnnnnnnnnnnnnnnnnnnnnng    ",
    "   nnnnnnnnnnnnnnnnnnnnnnnnnn   ",
    "  nnnnnnnnnnnnnnnnnnnnnnnnnnnn  ",
    " gnnnnnnnnnnnnnnnnnnnnnnnnnnnng ",
    " nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn ",
    " nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn ",
    " nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn ",
    " nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn ",
    " nnnnwsnnnnwnnnnnnnnwnnnnswnnnn ",
    " nnnnwwnnnswnnnnnnnnwsnnnwwnnnn ",
    " nnnnwwwwwwwnnnnnnnnwwwwwwwnnnn ",
    " nnnnwwnwsswnnnnnnnnwsswnwwnnnn ",
    " nnnnwsnwnnwnnnnnnnnwnnwnswnnnn ",
    " nnnnnnnwnnnnnnnnnnnnnnwnnnnnnn ",
    " nnnnnnnwwwwwwwwwwwwwwwwnnnnnnn ",
    " nnnnnnnwwwwwwwwwwwwwwwwnnnnnnn ",
    " nnnnnnnwnnnnnnnnnnnnnnwnnnnnnn ",
    " nnnnwsnwnnwnnnnnnnnwnnwnswnnnn ",
    " nnnnwwnwsswnnnnnnnnwsswnwwnnnn ",
    " nnnnwwwwwwwnnnnnnnnwwwwwwwnnnn ",
    " nnnnwwnnnswnnnnnnnnwsnnnwwnnnn ",
    " nnnnwsnnnnwnnnnnnnnwnnnnswnnnn ",
    " nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn ",
    " nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn ",
    " nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn ",
    " nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn ",
    " gnnnnnnnnnnnnnnnnnnnnnnnnnnnng ",
    "  nnnnnnnnnnnnnnnnnnnnnnnnnnnn  ",
    "   nnnnnnnnnnnnnnnnnnnnnnnnnn   ",
    "    gnnnnnnnnnnnnnnnnnnnnnng    ",
    "                                ",
};

// The 16-pixel form uses the same palette in sixteen rows of sixteen characters. The resource
// table pairs each picture with its size, 32 for kIcon32 and 16 for this one, so a picture's row
// count and row length must match the size it is listed with.
const char* const kIcon16[16] = {
    "   gggggggggg   ",
    " gnnnnnnnnnnnng ",
    " nnnnnnnnnnnnnn ",
    "gnnnnnnnnnnnnnng",
    "gnnnnnnnnnnnnnng",
    "gnwwwwsnnswwwwng",
    "gnnwwsnnnnswwnng",
    "gnnswwwwwwwwsnng",
    "gnnswwwwwwwwsnng",
    "gnnwwsnnnnswwnng",
    "gnwwwwsnnswwwwng",
    "gnnnnnnnnnnnnnng",
    "gnnnnnnnnnnnnnng",
    " nnnnnnnnnnnnnn ",
    " gnnnnnnnnnnnng ",
    "   gggggggggg   ",
};
// clang-format on
