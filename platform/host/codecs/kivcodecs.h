// Host control: the drawing-file forms of the sibling modules' element classes, in one library
// (kivcodecs) that links the platform and the modules, so that the modules never depend on the
// host. Not a host SDK name.
//
// RegisterKivCodecs() registers every module's codecs with hostcontrol::RegisterDrawingEntityCodec
// (host/drawing/drawingfields.h); kivhost and the tests call it before they read a drawing. A
// second call changes nothing. Each module has its file of codecs here and one registering function
// that RegisterKivCodecs calls; the members of each class are in docs/drawing-format.md.
#pragma once

#include "platform_api.h"

namespace hostcontrol {

PLATFORM_API void RegisterKivCodecs();

// Per module, called by RegisterKivCodecs.
void RegisterKivCoreCodecs();
void RegisterKivWaterModelCodecs();
void RegisterKivAnnotationCodecs();
void RegisterKivPipeModelCodecs();
// The water module's equipment and pumps.
void RegisterKivEquipmentCodecs();

} // namespace hostcontrol
