// XCollidedLabelJig and XCollidedLabel: a collision label placed by dragging. The designer is asked
// for the label point; while the cursor moves, the preview entity shows a leader from the labelled
// point to the cursor, a horizontal shoulder there and two lines of text on it; the picked point
// writes the same geometry into the drawing as two lines and two texts on "Lay_Collision_Label",
// tied together in an anonymous group. A caller sets the labelled point and the texts and runs the
// jig; no command of the module starts it. A label the drawing does not take whole (no handle or id
// left for a part or the group) is erased again and "\n标注无法加入图形!" written.
//
// Directions are the user system's axes as vectors in world coordinates: X and Y the user X and Y
// axes, N the negated X axis. The label lies to the left when the cursor's world x is not greater
// than the labelled point's (equal x counts as left); the shoulder then runs along N and the texts
// end at the leader's end. A line of text whose width cannot be measured counts as 0.0 wide.
#pragma once

#include "db/dbentity.h"
#include "db/dbline.h"
#include "db/dbtext.h"
#include "ed/edjig.h"
#include "mfc/cstring.h"

class XCollidedLabel : public AcDbEntity {
public:
    XCollidedLabel();
    ~XCollidedLabel() override;

    void SetBasePoint(const AcGePoint3d& point) { m_ptBase = point; }
    void SetEndPoint(const AcGePoint3d& point) { m_ptEnd = point; }
    void SetDirection(const AcGeVector3d& direction) { m_vDir = direction; }
    void SetTexts(const char* text1, const char* text2);

    AcGePoint3d GetBasePoint() const { return m_ptBase; }
    CString GetText1() const { return m_strText1; }
    CString GetText2() const { return m_strText2; }

    // The measured width of one line (the diagonal of its text box); 0.0 for a null text.
    double TextWidth(const char* text) const;
    // The larger width of the two lines.
    double GetTextWidth() const;

    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;

private:
    AcDbLine* m_pShoulder;
    AcDbLine* m_pLeader;
    AcDbText* m_pText1;
    AcDbText* m_pText2;
    CString m_strText1;
    CString m_strText2;
    AcGePoint3d m_ptBase;
    AcGePoint3d m_ptEnd;
    AcGeVector3d m_vDir;
};

class XCollidedLabelJig : public AcEdJig {
public:
    XCollidedLabelJig();
    ~XCollidedLabelJig() override;

    void SetBasePoint(const AcGePoint3d& point);
    void SetTexts(const char* text1, const char* text2);

    // Prompts for the label point and drags; the entities are written when the drag ends normally.
    // The drag's status.
    DragStatus Run();
    void CreateEntities();

    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override;

private:
    XCollidedLabel* m_pLabel;
    AcGePoint3d m_ptBase;
    AcGePoint3d m_ptEnd;
};
