#include "xcollidedlabel.h"

#include <algorithm>
#include <new>
#include <vector>

#include "ads/adsrb.h"
#include "db/dbdatabase.h"
#include "db/dbdictionary.h"
#include "db/dbgroup.h"
#include "db/dbhostapp.h"
#include "ed/acutprintf.h"
#include "ed/edprompt.h"
#include "ed/edtextbox.h"
#include "gi/giworlddraw.h"
#include "kiv_core/kivannotation.h"
#include "kiv_core/kivexport.h"
#include "kiv_core/kivsymbols.h"
#include "xcoordhelpers.h"

namespace {

constexpr double kTextHeight = 1.2;
constexpr double kTextOffset = 20.0;
constexpr double kShoulderExtra = 40.0;
constexpr double kNoChangeDistance = 0.001;
constexpr Adesk::UInt16 kLineColour = 3;
constexpr const char* kTextStyle = "_QOM_DIM";
constexpr const char* kLayer = "Lay_Collision_Label";
const char* const kLabelRefused = "\n标注无法加入图形!";

// A user axis as a world vector.
AcGeVector3d UserAxis(double x, double y) {
    // Converted anew on each call, so the label follows whatever user coordinate system is
    // current.
    return UcsToWcs(TADSGePoint3d(x, y, 0.0), 1).AsPoint().asVector();
}

AcGeVector3d AxisX() {
    return UserAxis(1.0, 0.0);
}
AcGeVector3d AxisN() {
    return UserAxis(-1.0, 0.0);
}
AcGeVector3d AxisY() {
    return UserAxis(0.0, 1.0);
}

bool LiesLeft(const AcGePoint3d& base, const AcGePoint3d& end) {
    return !(end.x > base.x);
}

// Sets a text as the label draws and writes it.
void SetUpText(AcDbText& text, const AcGePoint3d& position, const char* content) {
    text.setPosition(position);
    text.setTextString(content);
    text.setTextStyle(InitTextStyle(kTextStyle));
    // The height grows with DocGetPScale(): a scale of 100 gives 1.2 * 100 = 120. kTextOffset and
    // kShoulderExtra are used unscaled.
    text.setHeight(kTextHeight * DocGetPScale());
    text.setRotation(UcsAngleToWcs(0.0));
    text.setWidthFactor(1.0);
}

// Puts the entity on the label layer and appends it to the current space; its id (null when it
// could not be appended, the entity is then gone).
AcDbObjectId AddToDrawing(AcDbEntity* entity) {
    entity->setLayer(InitLayer(kLayer, 1));
    return KivExport::AddToCurrentSpace(entity, 1, 0);
}

// Ties the entities together in an anonymous group of the working drawing; false when the group
// could not be made or placed.
bool GroupEntities(const std::vector<AcDbObjectId>& ids) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    auto* group = new (std::nothrow) AcDbGroup;
    if (db == nullptr || group == nullptr) {
        delete group;
        return false;
    }
    for (const AcDbObjectId id : ids)
        group->append(id);
    AcDbDictionary* dictionary = nullptr;
    AcDbObjectId groupId;
    if (db->getGroupDictionary(dictionary, AcDb::kForWrite) != Acad::eOk) {
        delete group;
        return false;
    }
    const bool placed = dictionary->setAt("*A", group, groupId) == Acad::eOk;
    if (placed)
        group->close();
    else
        delete group;
    dictionary->close();
    return placed;
}

// Takes the entities out of the drawing again.
void EraseEntities(const std::vector<AcDbObjectId>& ids) {
    for (const AcDbObjectId id : ids) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
        entity->erase();
        entity->close();
    }
}

} // namespace

// ---- XCollidedLabel ----

XCollidedLabel::XCollidedLabel()
    : m_pShoulder(new (std::nothrow) AcDbLine), m_pLeader(new (std::nothrow) AcDbLine),
      m_pText1(new (std::nothrow) AcDbText), m_pText2(new (std::nothrow) AcDbText) {}

// The four helpers are never appended to a database, so they belong to this object and are deleted
// here.
XCollidedLabel::~XCollidedLabel() {
    delete m_pText1;
    delete m_pText2;
    delete m_pShoulder;
    delete m_pLeader;
}

void XCollidedLabel::SetTexts(const char* text1, const char* text2) {
    m_strText1 = text1;
    m_strText2 = text2;
}

double XCollidedLabel::TextWidth(const char* text) const {
    if (text == nullptr) return 0.0;
    // RTDXF0 stands in for group code 0, because a plain 0 ends the argument list. DocGetPScale()
    // goes in as the width factor (41) over the unscaled height (40), which stretches the measured
    // box along the line.
    resbuf* list =
        acutBuildList(RTDXF0, "TEXT", 1, text, 7, kTextStyle, 40, kTextHeight, 41, DocGetPScale(), 0);
    ads_point p1 = {0.0, 0.0, 0.0};
    ads_point p2 = {0.0, 0.0, 0.0};
    const bool measured = list != nullptr && acedTextBox(list, p1, p2) == RTNORM;
    acutRelRb(list);
    return measured ? AcGePoint3d(p1[0], p1[1], p1[2]).distanceTo(AcGePoint3d(p2[0], p2[1], p2[2])) : 0.0;
}

double XCollidedLabel::GetTextWidth() const {
    return std::max(TextWidth(m_strText1.GetString()), TextWidth(m_strText2.GetString()));
}

Adesk::Boolean XCollidedLabel::worldDraw(AcGiWorldDraw* mode) {
    if (mode == nullptr) return false;
    AcGiSubEntityTraits& traits = mode->subEntityTraits();
    const Adesk::UInt16 colour = traits.color();
    // Applies to the leader and shoulder alone; the incoming colour is put back before the texts
    // are drawn.
    traits.setColor(kLineColour);
    const double width = GetTextWidth();
    if (m_pLeader != nullptr) {
        m_pLeader->setStartPoint(m_ptBase);
        m_pLeader->setEndPoint(m_ptEnd);
        m_pLeader->worldDraw(mode);
    }
    if (m_pShoulder != nullptr) {
        m_pShoulder->setStartPoint(m_ptEnd);
        // The shoulder outruns the wider text by kShoulderExtra: a width of 100 gives a length of
        // 140.
        m_pShoulder->setEndPoint(m_ptEnd + m_vDir * (width + kShoulderExtra));
        m_pShoulder->worldDraw(mode);
    }
    traits.setColor(colour);
    // On the left the texts end at the shoulder's start.
    const AcGeVector3d shift =
        m_vDir.isCodirectionalTo(AxisN(), AcGeContext::gTol) ? m_vDir * width : AcGeVector3d();
    const AcGeVector3d y = AxisY();
    if (m_pText1 != nullptr) {
        SetUpText(*m_pText1, m_ptEnd + y * kTextOffset + shift, m_strText1.GetString());
        m_pText1->worldDraw(mode);
    }
    if (m_pText2 != nullptr) {
        // A text is positioned by the left end of its baseline, so the lower line drops by its own
        // height plus the gap. At a scale of 100 that is 120 + 20 = 140 below the shoulder.
        SetUpText(*m_pText2, m_ptEnd - y * (kTextHeight * DocGetPScale() + kTextOffset) + shift,
                  m_strText2.GetString());
        m_pText2->worldDraw(mode);
    }
    return true;
}

// ---- XCollidedLabelJig ----

XCollidedLabelJig::XCollidedLabelJig() : m_pLabel(new (std::nothrow) XCollidedLabel) {}

XCollidedLabelJig::~XCollidedLabelJig() {
    delete m_pLabel;
}

void XCollidedLabelJig::SetBasePoint(const AcGePoint3d& point) {
    if (m_pLabel != nullptr) m_pLabel->SetBasePoint(point);
    m_ptBase = point;
}

void XCollidedLabelJig::SetTexts(const char* text1, const char* text2) {
    if (m_pLabel != nullptr) m_pLabel->SetTexts(text1, text2);
}

AcEdJig::DragStatus XCollidedLabelJig::Run() {
    acedPrompt("\n请选择标注点<退出>:");
    // drag() loops over sampler(), update() and entity(). Enter or a cancel ends it with another
    // status, and nothing is written.
    const DragStatus status = drag();
    if (status == kNormal) CreateEntities();
    return status;
}

AcEdJig::DragStatus XCollidedLabelJig::sampler() {
    setUserInputControls(static_cast<UserInputControls>(kGovernedByOrthoMode | kNullResponseAccepted |
                                                        kDontUpdateLastPoint | kAccept3dCoordinates));
    AcGePoint3d p;
    const DragStatus status = acquirePoint(p);
    // Enter or a cancel is answered at once, before any test of the point.
    if (status != kNormal) return status;
    // The end point is kept at the base point's world z. Levelling m_ptEnd as well keeps a height
    // difference out of the distance test.
    p.z = m_ptBase.z;
    m_ptEnd.z = m_ptBase.z;
    // kNoChange spares a redraw while the cursor rests; a move of 0.0005 counts as none.
    if (m_ptEnd.distanceTo(p) < kNoChangeDistance) return kNoChange;
    m_ptEnd = p;
    return status;
}

Adesk::Boolean XCollidedLabelJig::update() {
    if (m_pLabel == nullptr) return true;
    m_pLabel->SetEndPoint(m_ptEnd);
    m_pLabel->SetDirection(LiesLeft(m_ptBase, m_ptEnd) ? AxisN() : AxisX());
    return true;
}

AcDbEntity* XCollidedLabelJig::entity() const {
    // The jig keeps ownership of the preview and deletes it in its destructor; it is never added
    // to the drawing.
    return m_pLabel;
}

void XCollidedLabelJig::CreateEntities() {
    if (m_pLabel == nullptr) return;
    const bool left = LiesLeft(m_ptBase, m_ptEnd);
    const double width = m_pLabel->GetTextWidth();
    const double scale = DocGetPScale();
    const AcGeVector3d y = AxisY();
    const AcGeVector3d shift = left ? -AxisX() * width : AcGeVector3d();
    std::vector<AcDbObjectId> ids;
    bool refused = false;
    auto keep = [&ids, &refused](AcDbEntity* entity) {
        if (entity == nullptr) return;
        const AcDbObjectId id = AddToDrawing(entity);
        if (id.isNull())
            refused = true;
        else
            ids.push_back(id);
    };
    if (auto* leader = new (std::nothrow) AcDbLine(m_ptBase, m_ptEnd)) {
        leader->setColorIndex(kLineColour);
        keep(leader);
    }
    const AcGeVector3d direction = left ? AxisN() : AxisX();
    if (auto* shoulder =
            new (std::nothrow) AcDbLine(m_ptEnd, m_ptEnd + direction * (width + kShoulderExtra))) {
        shoulder->setColorIndex(kLineColour);
        keep(shoulder);
    }
    if (auto* text1 = new (std::nothrow) AcDbText) {
        SetUpText(*text1, m_ptEnd + y * kTextOffset + shift, m_pLabel->GetText1().GetString());
        keep(text1);
    }
    if (auto* text2 = new (std::nothrow) AcDbText) {
        SetUpText(*text2, m_ptEnd - y * (scale * kTextHeight + kTextOffset) + shift,
                  m_pLabel->GetText2().GetString());
        keep(text2);
    }
    if (ids.empty() && !refused) return;
    // The label goes into the drawing whole or not at all (no handle or id left): a part of it, or
    // parts without their group, would be a label no one can pick as one.
    if (refused || !GroupEntities(ids)) {
        EraseEntities(ids);
        acutPrintf("%s", kLabelRefused);
    }
}
