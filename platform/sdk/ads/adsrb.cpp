/*
 * Builds and releases chains of result buffers, guided by one mapping from type code to value
 * kind. acutBuildListV uses the kind to choose which argument type to take from the list, and
 * acutRelRb derives it again from restype to decide whether the union holds a string to free. A
 * buffer's restype must therefore not change between text and another kind while it holds a value.
 * acutBuildList only passes its arguments on to acutBuildListV, which makes each item with
 * acutNewRb.
 */
#include "ads/adsrb.h"

#include <cstdlib>
#include <cstring>

#include "ads/adsvaluekind.h"

namespace {

bool in(int code, int lo, int hi) {
    return code >= lo && code <= hi;
}

AdsValueKind::Kind dxfKind(int code) {
    using namespace AdsValueKind;
    // A code outside all the ranges here, such as 1004, ends as kUnknown, and acutNewRb refuses
    // it.
    if (code == -4 || in(code, 0, 9) || code == 100 || code == 102 || code == 105 || in(code, 300, 309) ||
        in(code, 410, 419) || in(code, 430, 439) || in(code, 470, 479) || code == 999 ||
        in(code, 1000, 1003) || in(code, 1005, 1009))
        return kText;
    if (in(code, 10, 18) || in(code, 110, 112) || code == 210 || in(code, 1010, 1013)) return kPoint;
    if (in(code, 38, 59) || in(code, 140, 149) || in(code, 460, 469) || in(code, 1040, 1042)) return kReal;
    if (in(code, 60, 79) || in(code, 170, 179) || in(code, 270, 289) || in(code, 370, 389) ||
        in(code, 400, 409) || code == 1070)
        return kShort;
    if (in(code, 90, 99) || in(code, 420, 429) || in(code, 440, 459) || code == 1071) return kLong;
    if (code == -1 || code == -2 || in(code, 330, 369)) return kName;
    return kUnknown;
}

char* copyText(const char* text) {
    // Null text is stored as an empty string, so a null result means only that malloc failed.
    if (text == nullptr) text = "";
    const size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy != nullptr) std::memcpy(copy, text, n);
    return copy;
}

// Reads the value of one pair into rb; false when the value cannot be stored.
bool readValue(resbuf* rb, AdsValueKind::Kind kind, va_list& args) {
    using namespace AdsValueKind;
    switch (kind) {
    case kReal:
        rb->resval.rreal = va_arg(args, double);
        return true;
    case kPoint: {
        const ads_real* p = va_arg(args, const ads_real*);
        // Three reals are read, so the caller's array needs a z even for a plan point; a null
        // pointer stores 0, 0, 0.
        for (int i = 0; i < 3; ++i)
            rb->resval.rpoint[i] = p != nullptr ? p[i] : 0.0;
        return true;
    }
    case kShort:
        // A short passed through "..." is promoted to int and has to be taken as int.
        rb->resval.rint = static_cast<short>(va_arg(args, int));
        return true;
    case kLong:
        rb->resval.rlong = va_arg(args, Adesk::Int32);
        return true;
    case kText:
        rb->resval.rstring = copyText(va_arg(args, const char*));
        return rb->resval.rstring != nullptr;
    case kName: {
        const Adesk::IntPtr* name = va_arg(args, const Adesk::IntPtr*);
        rb->resval.rlname[0] = name != nullptr ? name[0] : 0;
        rb->resval.rlname[1] = name != nullptr ? name[1] : 0;
        return true;
    }
    case kNone:
        // Takes no argument: the next one in the list is already the next type code.
        return true;
    case kUnknown:
        break;
    }
    return false;
}

} // namespace

AdsValueKind::Kind AdsValueKind::of(int code) {
    switch (code) {
    case RTREAL:
    case RTANG:
    case RTORINT:
        return kReal;
    case RTPOINT:
    case RT3DPOINT:
        return kPoint;
    case RTSHORT:
        return kShort;
    case RTLONG:
        return kLong;
    case RTSTR:
    case RTDXF0:
        return kText;
    case RTENAME:
    case RTPICKS:
        return kName;
    case RTNONE:
    case RTVOID:
    case RTLB:
    case RTLE:
    case RTDOTE:
    case RTNIL:
    case RTT:
        return kNone;
    default:
        return dxfKind(code);
    }
}

resbuf* acutNewRb(int rtype) {
    if (AdsValueKind::of(rtype) == AdsValueKind::kUnknown) return nullptr;
    // Zeroed memory leaves rbnext and rstring null, so a buffer can be released before it is given
    // a value.
    auto* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
    if (rb == nullptr) return nullptr;
    rb->restype = static_cast<short>(rtype);
    return rb;
}

int acutRelRb(resbuf* rb) {
    while (rb != nullptr) {
        resbuf* next = rb->rbnext;
        if (AdsValueKind::of(rb->restype) == AdsValueKind::kText) std::free(rb->resval.rstring);
        std::free(rb);
        rb = next;
    }
    return RTNORM;
}

// The caller owns the chain and releases it with acutRelRb. Null means either an empty list or a
// failure.
resbuf* acutBuildListV(int rtype, va_list args) {
    // A local copy: a va_list parameter may be an array that decayed to a pointer, which a
    // reference to va_list cannot bind to.
    va_list values;
    va_copy(values, args);
    resbuf* head = nullptr;
    resbuf** tail = &head;
    // The arguments RTDXF0, "LINE", 8, "WALL", 0 give two items, groups 0 and 8; the final 0 is
    // read as a code and stops the loop.
    for (int code = rtype; code != 0; code = va_arg(values, int)) {
        const AdsValueKind::Kind kind = AdsValueKind::of(code);
        // The chain carries group 0 where the argument list had to say RTDXF0.
        resbuf* rb = acutNewRb(code == RTDXF0 ? 0 : code);
        if (rb == nullptr || !readValue(rb, kind, values)) {
            // rb is not linked yet and holds no string after a failed read, so a plain free is
            // enough; the items before it go with head, and no partial chain is returned.
            std::free(rb);
            acutRelRb(head);
            head = nullptr;
            break;
        }
        *tail = rb;
        tail = &rb->rbnext;
    }
    va_end(values);
    return head;
}

resbuf* acutBuildList(int rtype, ...) {
    va_list args;
    va_start(args, rtype);
    resbuf* rb = acutBuildListV(rtype, args);
    va_end(args);
    return rb;
}
