/*
 * Turns a typed point into world coordinates: the text is cut at its commas, each piece must parse
 * as one number, and only when all have passed is the caller's point set from the result of
 * acedTrans.
 */
#include "ed/edpoint.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "ads/adsdefs.h"
#include "ed/adstrans.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool readNumber(const std::string& text, double& value) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    // An empty piece, as in "1,,2", must fail here: strtod would stop at once on the closing NUL
    // and the piece would pass as 0.
    if (begin == end) return false;
    const std::string number = text.substr(begin, end - begin);
    char* stop = nullptr;
    errno = 0;
    value = std::strtod(number.c_str(), &stop);
    // Trailing text, as in "3x", leaves stop short of the NUL; strtod also reads "inf" and "nan",
    // which isfinite turns away.
    return *stop == '\0' && errno == 0 && std::isfinite(value);
}

} // namespace

bool AcEdPoint::readUserPoint(const std::string& text, AcGePoint3d& world) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (parts.size() < 2 || parts.size() > 3) return false;
    double xyz[3] = {0.0, 0.0, 0.0};
    for (size_t i = 0; i < parts.size(); ++i)
        if (!readNumber(parts[i], xyz[i])) return false;
    resbuf user{};
    user.restype = RTSHORT;
    user.resval.rint = 1;
    resbuf wcs{};
    wcs.restype = RTSHORT;
    wcs.resval.rint = 0;
    // Preset with the typed numbers, which stand if acedTrans writes nothing.
    ads_point converted = {xyz[0], xyz[1], xyz[2]};
    acedTrans(xyz, &user, &wcs, 0, converted);
    world.set(converted[0], converted[1], converted[2]);
    return true;
}
