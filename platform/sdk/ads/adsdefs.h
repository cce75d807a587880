// Types and type codes of the host's ADS-style interface: reals, points, entity and selection-set
// names, result buffers and the type codes they carry.
//
// A result buffer (struct resbuf) is one item of a chain: its type code (restype), its value
// (resval) and the next item (rbnext, null at the end). A type code is either one of the RT codes
// below or a DXF group code (0 the entity type, 8 the layer, -4 a filter operator, 10 a point, 40 a
// real, 62 a colour, 1000 and up extended data, ...), whose value kind follows the DXF ranges. RTDXF0
// stands for group 0 where a 0 would end an argument list (acutBuildList); the chain it builds
// carries group 0.
//
// ads_name is the host's name of an entity or of a selection set: two integers. The stand-in's
// entity name holds the object id's integer and a tag; a selection set's name holds the set's
// number and another tag, so the two kinds are never taken for each other. The result codes
// (RTNORM, RTERROR, RTCAN, RTNONE, ...) are in ed/adscodes.h, included here.
#pragma once

#include "adesk.h"
#include "ed/adscodes.h"

typedef double ads_real;
typedef ads_real ads_point[3];
typedef Adesk::IntPtr ads_name[2];

// Value kinds, chosen by the type code.
#define RTREAL 5001
#define RTPOINT 5002
#define RTSHORT 5003
#define RTANG 5004
#define RTSTR 5005
#define RTENAME 5006
#define RTPICKS 5007
#define RTORINT 5008
#define RT3DPOINT 5009
#define RTLONG 5010
#define RTVOID 5014
#define RTLB 5016
#define RTLE 5017
#define RTDOTE 5018
#define RTNIL 5019
#define RTDXF0 5020
#define RTT 5021

union ads_u_val {
    ads_real rreal;
    ads_real rpoint[3];
    short rint;
    // Owned by the buffer: allocated with malloc, released by acutRelRb.
    char* rstring;
    Adesk::Int32 rlong;
    ads_name rlname;
};

struct resbuf {
    struct resbuf* rbnext;
    short restype;
    union ads_u_val resval;
};
