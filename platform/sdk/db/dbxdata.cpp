// AcDbObject::xData and setXData: extended data as result-buffer chains.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ads/adsrb.h"
#include "db/dbdatabase.h"
#include "db/dbnames.h"
#include "db/dbobject.h"
#include "db/dbregapptable.h"
#include "db/dbxdata.h"

namespace {

using Kind = AcDbXDataKind;

Kind kindOf(int code) {
    return acdbXDataKind(code);
}

// The group of one buffer; false for a buffer the extended data cannot hold.
bool readGroup(const resbuf* rb, AcDbXDataGroup& group) {
    group.code = rb->restype;
    switch (kindOf(rb->restype)) {
    case Kind::kText:
        // A null string is stored as empty text. setXData still refuses it for a 1001 group, which
        // needs a name.
        group.text = rb->resval.rstring != nullptr ? rb->resval.rstring : "";
        return true;
    case Kind::kPoint:
        for (int i = 0; i < 3; ++i) {
            group.values[i] = rb->resval.rpoint[i];
            // One NaN or infinite coordinate rejects the buffer, and setXData then rejects the
            // whole chain.
            if (!std::isfinite(group.values[i])) return false;
        }
        return true;
    case Kind::kReal:
        group.values[0] = rb->resval.rreal;
        return std::isfinite(group.values[0]);
    case Kind::kShort:
        group.integer = rb->resval.rint;
        return true;
    case Kind::kLong:
        group.integer = rb->resval.rlong;
        return true;
    case Kind::kNone:
        break;
    }
    return false;
}

// The reverse of readGroup: the code decides which member of the value is filled. The caller owns
// the buffer.
resbuf* makeBuffer(const AcDbXDataGroup& group) {
    resbuf* rb = acutNewRb(group.code);
    if (rb == nullptr) return nullptr;
    switch (kindOf(group.code)) {
    case Kind::kText: {
        // The size counts the terminating null, so "AB" takes 3 bytes and memcpy copies the
        // terminator too.
        const size_t n = group.text.size() + 1;
        rb->resval.rstring = static_cast<char*>(std::malloc(n));
        if (rb->resval.rstring == nullptr) {
            // The half-built buffer is released here because the caller sees just the null and
            // could not free it.
            acutRelRb(rb);
            return nullptr;
        }
        std::memcpy(rb->resval.rstring, group.text.c_str(), n);
        break;
    }
    case Kind::kPoint:
        for (int i = 0; i < 3; ++i)
            rb->resval.rpoint[i] = group.values[i];
        break;
    case Kind::kReal:
        rb->resval.rreal = group.values[0];
        break;
    case Kind::kShort:
        rb->resval.rint = static_cast<short>(group.integer);
        break;
    case Kind::kLong:
        rb->resval.rlong = group.integer;
        break;
    case Kind::kNone:
        break;
    }
    return rb;
}

// Appends the groups to the chain ending at tail; false when memory runs out.
bool appendGroups(const std::vector<AcDbXDataGroup>& groups, resbuf*& head, resbuf*& tail) {
    for (const AcDbXDataGroup& group : groups) {
        resbuf* rb = makeBuffer(group);
        // The buffers linked so far stay reachable from head, and the caller must release them.
        if (rb == nullptr) return false;
        (head == nullptr ? head : tail->rbnext) = rb;
        tail = rb;
    }
    return true;
}

} // namespace

AcDbXDataKind acdbXDataKind(int code) {
    if (code == 1000 || code == 1001 || code == 1002 || code == 1003 || code == 1005) return Kind::kText;
    if (code >= 1010 && code <= 1013) return Kind::kPoint;
    if (code >= 1040 && code <= 1042) return Kind::kReal;
    if (code == 1070) return Kind::kShort;
    if (code == 1071) return Kind::kLong;
    // Other codes, 1004 among them, give kNone, which makes readGroup fail.
    return Kind::kNone;
}

// An empty list also gives null, so null alone does not prove that memory ran out.
resbuf* acdbXDataChain(const std::vector<AcDbXDataGroup>& groups) {
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    if (appendGroups(groups, head, tail)) return head;
    acutRelRb(head);
    return nullptr;
}

// Returns a new chain that the caller releases. A null name collects the data of every
// application, one after another, each part starting with its 1001 group. Null means no matching
// data or no memory.
resbuf* AcDbObject::xData(const char* regappName) const {
    if (!m_xdata) return nullptr;
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (const std::vector<AcDbXDataGroup>& app : m_xdata->apps) {
        if (regappName != nullptr && !AcDbNames::equal(app.front().text.c_str(), regappName)) continue;
        if (!appendGroups(app, head, tail)) {
            acutRelRb(head);
            return nullptr;
        }
    }
    return head;
}

// Works in two passes. The first checks the whole chain and splits it into one part per
// application; the second merges the parts into the stored data. An error in the first pass
// therefore leaves the object's data as it was. Applications not named in the chain keep theirs.
Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (xdata == nullptr || xdata->restype != 1001) return Acad::eInvalidInput;
    std::vector<std::vector<AcDbXDataGroup>> parts;
    for (const resbuf* rb = xdata; rb != nullptr; rb = rb->rbnext) {
        AcDbXDataGroup group;
        if (!readGroup(rb, group)) return Acad::eInvalidInput;
        if (group.code != 1001) {
            // parts is not empty here, because the chain was checked to start with a 1001 group.
            parts.back().push_back(group);
            continue;
        }
        if (group.text.empty()) return Acad::eInvalidInput;
        // An application may appear once per chain, compared without regard to ASCII case, so that
        // each part has one clear target in the merge.
        for (const auto& part : parts)
            if (AcDbNames::equal(part.front().text.c_str(), group.text.c_str())) return Acad::eInvalidInput;
        // An object outside a database has no table to check against, so its application names are
        // accepted unregistered.
        if (m_database != nullptr && !acdbIsRegApp(m_database, group.text.c_str()))
            return Acad::eRegappIdNotFound;
        parts.push_back({group});
    }
    if (!m_xdata) m_xdata = std::make_unique<AcDbXData>();
    auto& apps = m_xdata->apps;
    for (auto& part : parts) {
        auto it = apps.begin();
        while (it != apps.end() && !AcDbNames::equal(it->front().text.c_str(), part.front().text.c_str()))
            ++it;
        // A part with nothing after its 1001 group deletes that application's data. For example,
        // 1001 "A", 1070 5, 1001 "B" stores the short for A and removes B; if B had no data,
        // nothing happens. Replaced data keeps its position in the list, and a new application
        // goes to the end.
        const bool removes = part.size() == 1;
        if (it == apps.end() && !removes)
            apps.push_back(std::move(part));
        else if (it != apps.end() && removes)
            apps.erase(it);
        else if (it != apps.end())
            *it = std::move(part);
    }
    return Acad::eOk;
}
