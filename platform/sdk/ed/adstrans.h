// acedTrans and acutAngle: the host's conversion of points between coordinate systems and the
// angle of a direction.
//
// A coordinate system is named by a one-item result buffer:
// - RTSHORT (or RTLONG) 0: the world system (WCS);
// - RTSHORT (or RTLONG) 1: the current user system (UCS) of the current document's database
//   (AcDbDatabase::ucsorg, ucsxdir, ucsydir; the world system until a drawing says otherwise);
// - RT3DPOINT or RTPOINT: the object system of that normal (its extrusion direction), by the
//   host's arbitrary axis rule: the X axis is (world Y x N) when |N.x| and |N.y| are both below
//   1/64, else (world Z x N), normalised; Y = N x X. The origin is the world's.
// - RTENAME: the object system of that entity: of its normal for a polyline, arc, circle or block
//   reference, the world system for entities without one.
// disp 0 converts a point (the origin of the systems takes part), non-zero a displacement or a
// direction (only the rotation does).
//
// acedTrans answers RTNORM and writes result, or RTERROR and leaves result as it was: when a
// system is null or of another code (display and paper systems are not kept here), an entity name
// names no entity, a normal is of zero length or not finite, the user system is asked for with no
// current document, or the point is not finite. result may be the same array as pt.
//
// acutAngle gives the angle, in radians from 0 to 2 pi, of the direction from pt1 to pt2 projected
// on the XY plane of the system the points are in, counter-clockwise from its X axis; 0 for two
// points that coincide in that projection.
#pragma once

#include "ads/adsdefs.h"
#include "platform_api.h"

struct resbuf;

PLATFORM_API int acedTrans(const ads_point pt, const struct resbuf* from, const struct resbuf* to, int disp,
                           ads_point result);
PLATFORM_API ads_real acutAngle(const ads_point pt1, const ads_point pt2);
