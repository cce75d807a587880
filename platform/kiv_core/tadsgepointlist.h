// TADSGePointList: the kernel's list of points, the owning TDPtrList<TADSGePoint3d> (Append takes
// over a heap point; the list deletes its points).
#pragma once

#include "kiv_core/tadsgepoint3d.h"
#include "kiv_core/tdptrlist.h"

class PLATFORM_API TADSGePointList : public TDPtrList<TADSGePoint3d> {
public:
    TADSGePointList() : TDPtrList<TADSGePoint3d>(1) {}
};
