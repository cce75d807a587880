// Result codes of the host's ADS-style calls (acedDefun, acedGetString, acedSSGet, ...).
//
// RTNORM is success; the negative codes are the kinds of failure the callers tell apart.
#pragma once

#define RTNONE 5000
#define RTNORM 5100
#define RTERROR (-5001)
#define RTCAN (-5002)
#define RTREJ (-5003)
#define RTFAIL (-5004)
#define RTKWORD (-5005)
