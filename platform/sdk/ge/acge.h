// The geometry library of the host SDK stand-in (AcGe): every class, one include.
#pragma once

#include "ge/getol.h"
#include "ge/vector2d.h"
#include "ge/point2d.h"
#include "ge/vector3d.h"
#include "ge/point3d.h"
#include "ge/matrix3d.h"
#include "ge/linearent3d.h"
#include "ge/plane.h"
#include "ge/boundedplane.h"
#include "ge/boundblock3d.h"
