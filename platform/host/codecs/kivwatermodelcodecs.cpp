// Drawing-file forms of the water-pipe module's classes.
#include <cstdint>
#include <memory>

#include "host/codecs/kivcodecs.h"
#include "host/codecs/codecfields.h"
#include "kiv_watermodel/tdbpipe.h"

namespace hostcontrol {

namespace {

// The name of the thickness in the pipe's own field set. ReadPipe and WritePipe must use the same
// one; the file's member is called "insulateThick".
constexpr const char* kInsulation = "INSULATE_THICK";

AcDbEntity* ReadPipe(const DrawingFieldReader& fields) {
    auto pipe = std::make_unique<TDbPipe>(fields.Point("start"), fields.Point("end"));
    pipe->SetDiameter(NonNegative(fields, "diameter"));
    pipe->SetSystemCode(static_cast<int>(fields.Integer("systemCode", INT32_MIN, INT32_MAX)));
    pipe->SetSizeText(fields.Text("size").c_str());
    // The range 0 to 65535 is that of the 16-bit type, so the cast cannot wrap.
    pipe->SetKind(static_cast<Adesk::UInt16>(fields.Integer("kind", 0, UINT16_MAX)));
    // The thickness is optional: without the member no field is set, which is kept apart from a
    // thickness of 0.
    if (fields.Has("insulateThick")) pipe->GetFields().SetField(kInsulation, NonNegative(fields, "insulateThick"));
    return pipe.release();
}

void WritePipe(const AcDbEntity& entity, DrawingFieldWriter& fields) {
    const TDbPipe& pipe = *TDbPipe::cast(&entity);
    fields.Point("start", pipe.GetStartPoint());
    fields.Point("end", pipe.GetEndPoint());
    fields.Number("diameter", pipe.GetDiameter());
    fields.Integer("systemCode", pipe.GetSystemCode());
    fields.Text("size", pipe.GetSizeText());
    fields.Integer("kind", pipe.GetKind());
    double thick = 0.0;
    // GFD puts the value into thick and its result decides whether the member is written, so 0.0
    // is not written merely because it is the starting value.
    if (pipe.GetFields().GFD(kInsulation, thick) != 0) fields.Number("insulateThick", thick);
}

} // namespace

void RegisterKivWaterModelCodecs() {
    RegisterDrawingEntityCodec({TDbPipe::desc()->dxfName(), ReadPipe, WritePipe});
}

} // namespace hostcontrol
