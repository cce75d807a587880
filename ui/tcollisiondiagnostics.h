// The diagnostic commands' helpers: the filter of every entity class a check can take, and the
// drawing of an element's shell faces and box corners. The handlers themselves are members of
// TCollisionCmdGroup (tcollisiondiagnostics.cpp).
#pragma once

#include "ads/adsdefs.h"
#include "db/dbobjectid.h"
#include "ge/matrix3d.h"

// The selection filter (-4 "<or") of (-4 "<and") (0 NAME) (-4 "and>") groups, one for each class a
// check can take, pumps and block references, then (-4 "or>"); the caller releases it. Null when
// the chain cannot be built.
struct resbuf* BuildCheckableFilter();

// Adds the faces of the element's collision shell to the current space, moved by the transform
// when one is given (an element inside an external reference); the faces of a beam's holes too.
// An entity that is no element adds nothing, nor does a face that the transform cannot move or
// with a corner that is not finite. Gives the number of faces the drawing refused (no handle left).
int DrawEntityShellFaces(const AcDbObjectId& id, const AcGeMatrix3d* transform);
// Adds a circle of radius 10.0 at the minimum corner of the element's box and one of radius 40.0
// at the maximum corner, in planes parallel to XY, moved by the transform when one is given (a
// circle that an unequal scale cannot carry keeps its radius and stands at the moved corner). An
// entity without a box (a block reference) adds none, nor is a circle added whose centre, radius or
// normal is not finite. Gives the number of circles the drawing refused (no handle left).
int DrawEntityExtentsMarks(const AcDbObjectId& id, const AcGeMatrix3d* transform);
