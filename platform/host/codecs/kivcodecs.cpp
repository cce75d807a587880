#include "host/codecs/kivcodecs.h"

namespace hostcontrol {

void RegisterKivCodecs() {
    RegisterKivCoreCodecs();
    RegisterKivWaterModelCodecs();
    RegisterKivPipeModelCodecs();
    RegisterKivEquipmentCodecs();
}

} // namespace hostcontrol
