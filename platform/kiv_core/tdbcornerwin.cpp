/*
 * Keeps a window's four outlines and joins their boxes, lifted from the elevation over the height,
 * into one plan box.
 */
#include "kiv_core/tdbcornerwin.h"

#include <cmath>

#include "kiv_core/kivbody.h"

ACRX_DEFINE_MEMBERS_DXF(TDbCornerWin, AcDbEntity, "KIV_CORNER_WINDOW");

TDbCornerWin::TDbCornerWin() = default;

TDbCornerWin::~TDbCornerWin() = default;

void TDbCornerWin::GetOutlines(QZGePoly2D& first, QZGePoly2D& second, QZGePoly2D& third, QZGePoly2D& fourth) const {
    first = m_outlines[0];
    second = m_outlines[1];
    third = m_outlines[2];
    fourth = m_outlines[3];
}

const QZGePoly2D& TDbCornerWin::GetOutline(int i) const {
    // An index outside 0 to 3 reads the first outline, so the reference is valid for any i;
    // SetOutline ignores such an index.
    return m_outlines[i >= 0 && i < 4 ? i : 0];
}

void TDbCornerWin::SetOutline(int i, const QZGePoly2D& outline) {
    if (i >= 0 && i < 4) m_outlines[i] = outline;
}

Acad::ErrorStatus TDbCornerWin::getGeomExtents(AcDbExtents& extents) const {
    return KivBody::GeomExtentsOf(*this, extents);
}

int TDbCornerWin::GetPlanExtents(TADSGePoint3d& min, TADSGePoint3d& max) const {
    bool any = false;
    TADSGePoint3d lo, hi;
    for (const QZGePoly2D& outline : m_outlines) {
        TADSGePoint3d a, b;
        if (!KivBody::BoxOf(outline, m_elevation, m_elevation + m_height, a, b)) continue;
        // The first box found seeds lo and hi, since their default (0, 0, 0) would stretch the
        // result to the world origin. Boxes over x 10 to 12 and 15 to 18 join to 10 to 18.
        if (!any) {
            lo = a;
            hi = b;
            any = true;
            continue;
        }
        lo.Set(std::fmin(lo.X(), a.X()), std::fmin(lo.Y(), a.Y()), std::fmin(lo.Z(), a.Z()));
        hi.Set(std::fmax(hi.X(), b.X()), std::fmax(hi.Y(), b.Y()), std::fmax(hi.Z(), b.Z()));
    }
    // With no box at all, min and max stay untouched.
    if (!any) return 1;
    min = lo;
    max = hi;
    return 0;
}
