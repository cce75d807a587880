// AcDbText: one line of text at a position, with a height, a rotation, a width factor and a text
// style.
//
// Chosen behaviour:
// - The text lies in the world XY plane (normal kZAxis); rotation is the angle of its baseline
//   from the world X axis, in radians. A new text: position at the origin, empty string, height
//   2.5, rotation 0, width factor 1.0, no style (the null id).
// - setHeight and setWidthFactor take positive finite numbers, setRotation and setPosition finite
//   ones (eInvalidInput otherwise). setTextString copies the text (a null text is the empty one).
//   setTextStyle takes the id of a text style record that is not erased (eInvalidInput
//   otherwise); a text added to a database whose style is not one of that database's takes the
//   database's "Standard".
// - worldDraw draws one text primitive: position, normal, baseline direction (cos r, sin r, 0),
//   height, width factor, no slant, and the string.
#pragma once

#include <string>

#include "db/dbentity.h"

class PLATFORM_API AcDbText : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbText);

    AcDbText();
    AcDbText(const AcGePoint3d& position, const char* text, AcDbObjectId style = AcDbObjectId::kNull,
             double height = 2.5, double rotation = 0.0);
    ~AcDbText() override;

    AcGePoint3d position() const { return m_position; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    const char* textString() const { return m_text.c_str(); }
    Acad::ErrorStatus setTextString(const char* text);
    double height() const { return m_height; }
    Acad::ErrorStatus setHeight(double height);
    double rotation() const { return m_rotation; }
    Acad::ErrorStatus setRotation(double rotation);
    double widthFactor() const { return m_widthFactor; }
    Acad::ErrorStatus setWidthFactor(double factor);
    AcGeVector3d normal() const { return AcGeVector3d::kZAxis; }
    AcDbObjectId textStyle() const { return m_style; }
    Acad::ErrorStatus setTextStyle(AcDbObjectId style);

    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;

protected:
    void onAddedToDatabase() override;

private:
    AcGePoint3d m_position;
    std::string m_text;
    double m_height = 2.5;
    double m_rotation = 0.0;
    double m_widthFactor = 1.0;
    AcDbObjectId m_style;
};
