// Helpers of the zone tests: a drawing whose entities give the shells valid element ids, box shells
// with such ids, and a shell that counts its own deletion.
#pragma once

#include <initializer_list>

#include "shellfixtures.h"
#include "tempregistry.h"
#include "testdrawing.h"
#include "xbaseshell.h"
#include "xcollidedtookit.h"

// A shell that counts how often it is destroyed.
struct CountingShell : XBaseShell {
    explicit CountingShell(int* deaths) : deaths(deaths) {}
    ~CountingShell() override { ++*deaths; }
    int* deaths;
};

// A temporary registry and a document of its own, whose database holds one line per element id
// handed out.
class ZoneScene {
public:
    AcDbDatabase* Db() const { return m_doc.Db(); }

    AcDbObjectId NewId() const {
        return AddTestEntity(m_doc.Db(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    }

    // A box shell with a fresh element id.
    XBaseShell* Box(int kind, int subtype, const AcGePoint3d& lo, const AcGePoint3d& hi) const {
        XBaseShell* shell = shellfix::NewBoxShell(kind, subtype, lo, hi);
        shell->SetId(NewId());
        return shell;
    }

    XBaseShell* Box(int kind, int subtype, const AcGePoint3d& lo, const AcGePoint3d& hi,
                    std::initializer_list<AcGePoint3d> ports) const {
        XBaseShell* shell = Box(kind, subtype, lo, hi);
        shellfix::SetPorts(*shell, std::vector<AcGePoint3d>(ports));
        return shell;
    }

    void UseClearances(bool on) const { SetCollisionRegInt(on ? 1 : 0, "IsUseColRue", HKEY_CURRENT_USER); }

private:
    TempRegistry m_registry;
    TestDocument m_doc;
};

inline int IdOf(const XBaseShell* shell) {
    return static_cast<int>(shell->IdRef().asOldId());
}
