// The kernel's zoom: KivExport::ArxZoomTo(centre, width, height) shows a window of that width and
// height (drawing units) centred on the point (world coordinates) in the current document's view
// (ed/eddisplay.h writes it to the transcript). Acad::eOk when done; eNoDocument without a current
// document; eInvalidInput for a size that is not positive and finite or a centre that is not finite
// (nothing is shown then).
#pragma once

#include "db/acdbdefs.h"
#include "kiv_core/tadsgepoint3d.h"

namespace KivExport {
PLATFORM_API Acad::ErrorStatus ArxZoomTo(const TADSGePoint3d& centre, double width, double height);
} // namespace KivExport
