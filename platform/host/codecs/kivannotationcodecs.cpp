// Drawing-file forms of the kernel's annotations: the leader label KIV_SYMBMULTILEADER.
#include <memory>
#include <string>

#include "host/codecs/codecfields.h"
#include "host/codecs/kivcodecs.h"
#include "host/drawing/drawingfields.h"
#include "kiv_core/tdbsymbmultileader.h"

namespace hostcontrol {

namespace {

// Reader, writer and LinkMultiLeader share these names, so a reference is read, written and linked
// under the same one.
constexpr const char* kTextStyleField = "textStyle";
constexpr const char* kTextLayerField = "textLayer";

AcDbEntity* ReadMultiLeader(const DrawingFieldReader& fields) {
    // The pointer owns the label until release, so an exception during reading frees it;
    // afterwards the caller owns it.
    auto label = std::make_unique<TDbSymbMultiLeader>();
    label->SetText1(fields.Text("text1").c_str());
    label->SetText2(fields.Text("text2").c_str());
    label->SetLeaderVertexes(fields.Points("vertices", 0, 1000));
    label->SetLeaderPoint(fields.Point("leaderPoint"));
    label->SetLayoutRotation(fields.Number("layoutRotation", 0.0));
    label->SetTextAlign(static_cast<int>(fields.Integer("textAlign", 0, 2)));
    const double height = fields.Number("textHeight");
    // Put as a negated comparison so that NaN is refused along with 0 and negative numbers.
    if (!(height > 0.0)) fields.Fail("textHeight", "must be above 0");
    label->SetTextHeight(height);
    label->SetArrow(static_cast<int>(fields.Integer("arrow", 0, 1)));
    // The length and its unit go into one call. A missing flag counts as true, which passes 1 for
    // a length on paper.
    const double baseLength = NonNegative(fields, "textBaseLength");
    label->SetTextBaseLen(baseLength, fields.Flag("textBaseLengthOnPaper", true) ? 1 : 0);
    // The returned value is not used: the id reaches the label through LinkMultiLeader.
    if (fields.Has(kTextStyleField)) fields.Reference(kTextStyleField, DrawingReferenceKind::kTextStyle);
    if (fields.Has(kTextLayerField)) fields.Reference(kTextLayerField, DrawingReferenceKind::kLayer);
    return label.release();
}

void WriteMultiLeader(const AcDbEntity& entity, DrawingFieldWriter& fields) {
    const TDbSymbMultiLeader& label = *TDbSymbMultiLeader::cast(&entity);
    fields.Text("text1", label.GetText1());
    fields.Text("text2", label.GetText2());
    fields.Points("vertices", label.GetLeaderVertexes());
    fields.Point("leaderPoint", label.GetLeaderPoint());
    fields.Number("layoutRotation", label.GetLayoutRotation());
    fields.Integer("textAlign", label.GetTextAlign());
    fields.Number("textHeight", label.GetTextHeight());
    fields.Integer("arrow", label.GetArrow());
    fields.Number("textBaseLength", label.GetTextBaseLen());
    fields.Flag("textBaseLengthOnPaper", label.IsTextBaseLenOnPaper() != 0);
    // A null id leaves the field out, which the reader accepts because it asks Has first.
    if (!label.GetTextStyleId().isNull()) fields.Reference(kTextStyleField, label.GetTextStyleId());
    if (!label.GetTextLayerId().isNull()) fields.Reference(kTextLayerField, label.GetTextLayerId());
}

void LinkMultiLeader(AcDbEntity& entity, const char* field, AcDbObjectId id) {
    TDbSymbMultiLeader& label = *TDbSymbMultiLeader::cast(&entity);
    // Converting to std::string compares the characters and not the pointers. A name that matches
    // neither constant changes nothing.
    if (std::string(field) == kTextStyleField) label.SetTextStyleId(id);
    if (std::string(field) == kTextLayerField) label.SetTextLayerId(id);
}

} // namespace

void RegisterKivAnnotationCodecs() {
    RegisterDrawingEntityCodec(
        {"KIV_SYMBMULTILEADER", &ReadMultiLeader, &WriteMultiLeader, &LinkMultiLeader});
}

} // namespace hostcontrol
