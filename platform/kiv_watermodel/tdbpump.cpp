/*
 * Registers the pump class under TDbEquipment, whose behaviour it inherits unchanged.
 */
#include "kiv_watermodel/tdbpump.h"

ACRX_DEFINE_MEMBERS_DXF(TDbPump, TDbEquipment, "KIV_PUMP");

TDbPump::TDbPump() = default;

TDbPump::~TDbPump() = default;
