// acedTextBox: the box that one line of text takes, measured by the host's width rule.
//
// The entity list is a TEXT's: group 1 the text (required), 40 its height (2.5 when absent), 41
// its width factor (1.0 when absent); other groups (0, 7 the style, ...) are not read, as every
// style measures the same here. The width rule: each character (UTF-8 code point) up to U+007F is
// half the height wide, any other the full height, and the sum is multiplied by the width factor.
// The box is given by its two corners relative to the insertion point: p1 = (0, 0, 0) and
// p2 = (width, height, 0); an empty text has the empty box, p2 = (0, 0, 0).
//
// RTNORM when measured; RTERROR, with p1 and p2 untouched, for a null list, a list without text, a
// text that is not UTF-8, a height or width factor that is not a positive finite number, or a
// width too large for a double.
#pragma once

#include "ads/adsdefs.h"

PLATFORM_API int acedTextBox(const struct resbuf* args, ads_point p1, ads_point p2);
