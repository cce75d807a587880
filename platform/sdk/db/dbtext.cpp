/*
 * Holds the values of a text entity behind checking setters and passes them to the drawing
 * geometry as one text call. A setter assigns after its checks have passed, so a failed call
 * leaves the old value in place. The style is kept as an id and looked up when needed: it is
 * checked when set and again when the text joins a database. The style takes no part in worldDraw.
 */
#include "db/dbtext.h"

#include <cmath>

#include "db/dbdatabase.h"
#include "db/dbidtable.h"
#include "db/dbtextstyletable.h"
#include "gi/giworlddraw.h"

ACRX_DEFINE_MEMBERS_DXF(AcDbText, AcDbEntity, "TEXT");

namespace {

bool isFinitePoint(const AcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool isPositiveFinite(double value) {
    // The finite test is needed for infinity, which would pass the comparison with zero.
    return std::isfinite(value) && value > 0.0;
}

const AcDbTextStyleTableRecord* liveStyle(AcDbObjectId id) {
    const auto* style = AcDbTextStyleTableRecord::cast(AcDbIdTable::find(id));
    return style != nullptr && !style->isErased() ? style : nullptr;
}

} // namespace

AcDbText::AcDbText() = default;

// The setters' results are dropped, so a refused argument leaves the member's default: a height of
// -1 gives 2.5, and the default null style leaves m_style null.
AcDbText::AcDbText(const AcGePoint3d& position, const char* text, AcDbObjectId style, double height,
                   double rotation) {
    setPosition(position);
    setTextString(text);
    setTextStyle(style);
    setHeight(height);
    setRotation(rotation);
}

AcDbText::~AcDbText() = default;

Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& position) {
    if (!isFinitePoint(position)) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_position = position;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setTextString(const char* text) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_text = text != nullptr ? text : "";
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setHeight(double height) {
    if (!isPositiveFinite(height)) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_height = height;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setRotation(double rotation) {
    if (!std::isfinite(rotation)) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_rotation = rotation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setWidthFactor(double factor) {
    if (!isPositiveFinite(factor)) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_widthFactor = factor;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId style) {
    // A live style of another database is accepted here; onAddedToDatabase replaces it if the
    // databases differ when the text is added.
    if (liveStyle(style) == nullptr) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_style = style;
    return Acad::eOk;
}

void AcDbText::onAddedToDatabase() {
    AcDbEntity::onAddedToDatabase();
    // The style is checked again because it may be unset, may have been erased since it was set,
    // or may belong to another database.
    const AcDbTextStyleTableRecord* style = liveStyle(m_style);
    if (style == nullptr || style->database() != database()) m_style = database()->textStyleStandard();
}

Adesk::Boolean AcDbText::worldDraw(AcGiWorldDraw* mode) {
    if (mode == nullptr) return false;
    // The direction is a unit vector in the XY plane: rotation 0 gives (1, 0, 0), and a quarter
    // turn gives (0, 1, 0) up to rounding.
    const AcGeVector3d direction(std::cos(m_rotation), std::sin(m_rotation), 0.0);
    mode->geometry().text(m_position, normal(), direction, m_height, m_widthFactor, 0.0, m_text.c_str());
    return true;
}
