/*
 * Gathers the five modules' registrations, so that callers need a single call.
 */
#include "host/codecs/kivcodecs.h"

namespace hostcontrol {

void RegisterKivCodecs() {
    RegisterKivCoreCodecs();
    RegisterKivWaterModelCodecs();
    RegisterKivAnnotationCodecs();
    RegisterKivPipeModelCodecs();
    RegisterKivEquipmentCodecs();
}

} // namespace hostcontrol
