// The kernel's leader labels: TDbSymbWithText, a symbol with texts, and TDbSymbMultiLeader, a label
// of two text lines at the end of a leader.
//
// A symbol's sizes are given on paper and drawn at the drawing scale (DocGetPScale,
// kivannotation.h): the text height, and the text base length (the line under the texts beyond
// their width) when it is set with paper 1. The label keeps every value as it was set; the
// drawing-file form writes them all.
//
// TDbSymbWithText: the text style (an id of a text style record), the layer of its texts (a layer
// id) and the text height (paper units; 3.0 for a new symbol); its entity-base part (TEntityBase)
// keeps the layout rotation (radians from the world X axis, 0.0) in which the texts are laid out.
// TDbSymbMultiLeader ("KIV_SYMBMULTILEADER"): text 1 and text 2 (UTF-8; "%%C" stands for the
// diameter sign, as in every host text), the leader's vertices (the labelled points, in order),
// the leader point (where the leader ends and the texts stand), the text alignment (0 left,
// 1 centre, 2 right; 0 for a new label), the arrow (0 none, 1 an arrow at the first vertex; 0), the
// text base length and whether it is on paper (paper 1) or in drawing units (paper 0; 0.0 on
// paper for a new label). SetLeaderVertexes takes the points of a kernel point list or of a vector,
// in order (null items of a list are passed over). GetDefaultTextBaseLen(paper) is the kernel's default base
// length: 2.0 on paper, or 2.0 x DocGetPScale() in drawing units (paper 0).
//
// Setters refuse, with nothing changed: eNotOpenForWrite (in a database and not open for write);
// eInvalidInput for a number or point that is not finite, a height that is not positive, a
// negative base length, an alignment or arrow outside its values. The layout rotation is the
// entity base's and is kept as given.
#pragma once

#include <string>
#include <vector>

#include "kiv_core/tadsgepointlist.h"
#include "kiv_core/tdbentity.h"
#include "kiv_core/tentitybase.h"

class PLATFORM_API TDbSymbWithText : public TDbEntity, public TEntityBase {
public:
    ACRX_DECLARE_MEMBERS(TDbSymbWithText);

    ~TDbSymbWithText() override;

    AcDbObjectId GetTextStyleId() const { return m_textStyle; }
    Acad::ErrorStatus SetTextStyleId(AcDbObjectId style);
    AcDbObjectId GetTextLayerId() const { return m_textLayer; }
    Acad::ErrorStatus SetTextLayerId(AcDbObjectId layer);
    double GetTextHeight() const { return m_textHeight; }
    Acad::ErrorStatus SetTextHeight(double height);

protected:
    TDbSymbWithText();

private:
    AcDbObjectId m_textStyle;
    AcDbObjectId m_textLayer;
    double m_textHeight = 3.0;
};

class PLATFORM_API TDbSymbMultiLeader : public TDbSymbWithText {
public:
    ACRX_DECLARE_MEMBERS(TDbSymbMultiLeader);

    TDbSymbMultiLeader();
    ~TDbSymbMultiLeader() override;

    const char* GetText1() const { return m_text1.c_str(); }
    Acad::ErrorStatus SetText1(const char* text);
    const char* GetText2() const { return m_text2.c_str(); }
    Acad::ErrorStatus SetText2(const char* text);

    const std::vector<AcGePoint3d>& GetLeaderVertexes() const { return m_vertices; }
    Acad::ErrorStatus SetLeaderVertexes(const std::vector<AcGePoint3d>& vertices);
    Acad::ErrorStatus SetLeaderVertexes(const TADSGePointList& vertices);
    AcGePoint3d GetLeaderPoint() const { return m_leaderPoint; }
    Acad::ErrorStatus SetLeaderPoint(const AcGePoint3d& point);

    int GetTextAlign() const { return m_textAlign; }
    Acad::ErrorStatus SetTextAlign(int align);
    int GetArrow() const { return m_arrow; }
    Acad::ErrorStatus SetArrow(int arrow);

    double GetDefaultTextBaseLen(int paper) const;
    double GetTextBaseLen() const { return m_baseLength; }
    int IsTextBaseLenOnPaper() const { return m_baseLengthOnPaper; }
    Acad::ErrorStatus SetTextBaseLen(double length, int paper);

private:
    std::string m_text1;
    std::string m_text2;
    std::vector<AcGePoint3d> m_vertices;
    AcGePoint3d m_leaderPoint;
    int m_textAlign = 0;
    int m_arrow = 0;
    double m_baseLength = 0.0;
    int m_baseLengthOnPaper = 1;
};
