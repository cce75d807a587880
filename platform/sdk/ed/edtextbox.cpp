/*
 * Measures a line of text by counting characters, without looking at a font. acedTextBox collects
 * text, height and width factor from the list, countCodePoints validates the UTF-8 and sorts the
 * characters into half-width and full-width ones, and the corners are written only after every
 * check has passed.
 */
#include "ed/edtextbox.h"

#include <cmath>

namespace {

constexpr double kDefaultHeight = 2.5;

// Number of code points of a UTF-8 text and how many of them lie above U+007F; false when the text
// is not UTF-8 (a stray or missing continuation byte, an over-long or out-of-range form).
bool countCodePoints(const char* text, long& ascii, long& wide) {
    ascii = 0;
    wide = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    while (*s != 0) {
        const unsigned char lead = *s;
        int extra = 0;
        unsigned long cp = 0;
        if (lead < 0x80) {
            ++ascii;
            ++s;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            cp = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            cp = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            cp = lead & 0x07u;
        } else {
            return false;
        }
        for (int i = 1; i <= extra; ++i) {
            // A text cut short fails here on its closing NUL, so the loop never reads past it.
            if ((s[i] & 0xC0u) != 0x80u) return false;
            cp = (cp << 6) | (s[i] & 0x3Fu);
        }
        const unsigned long minimum = extra == 1 ? 0x80 : (extra == 2 ? 0x800 : 0x10000);
        // Bytes E2 82 AC build 0x02, 0x82, then 0x20AC, which passes; E0 80 80 builds 0, below the
        // minimum 0x800, and is refused as over-long.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        ++wide;
        s += extra + 1;
    }
    return true;
}

bool isPositiveFinite(double value) {
    return std::isfinite(value) && value > 0.0;
}

} // namespace

int acedTextBox(const struct resbuf* args, ads_point p1, ads_point p2) {
    const char* text = nullptr;
    double height = kDefaultHeight;
    double widthFactor = 1.0;
    for (const resbuf* rb = args; rb != nullptr; rb = rb->rbnext) {
        // When a group occurs twice, the last one counts.
        if (rb->restype == 1) text = rb->resval.rstring;
        if (rb->restype == 40) height = rb->resval.rreal;
        if (rb->restype == 41) widthFactor = rb->resval.rreal;
    }
    long ascii = 0;
    long wide = 0;
    if (text == nullptr || !countCodePoints(text, ascii, wide)) return RTERROR;
    if (!isPositiveFinite(height) || !isPositiveFinite(widthFactor)) return RTERROR;
    const bool empty = ascii + wide == 0;
    // One ASCII and one wider character at height 2.5 and factor 1 give (0.5 + 1) * 2.5 = 3.75.
    const double width =
        (0.5 * static_cast<double>(ascii) + static_cast<double>(wide)) * height * widthFactor;
    if (!std::isfinite(width)) return RTERROR;
    p1[0] = p1[1] = p1[2] = 0.0;
    p2[0] = empty ? 0.0 : width;
    p2[1] = empty ? 0.0 : height;
    p2[2] = 0.0;
    return RTNORM;
}
