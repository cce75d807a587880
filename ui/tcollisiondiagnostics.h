// The diagnostic commands' helpers: the filter of every entity class a check can take, and the
// drawing of an element's shell faces and box corners. The handlers themselves are members of
// TCollisionCmdGroup (tcollisiondiagnostics.cpp).
#pragma once

#include "ads/adsdefs.h"

// The selection filter (-4 "<or") of (-4 "<and") (0 NAME) (-4 "and>") groups, one for each class a
// check can take, pumps and block references, then (-4 "or>"); the caller releases it. Null when
// the chain cannot be built.
struct resbuf* BuildCheckableFilter();
