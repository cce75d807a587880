/*
 * Checks the document, centre and size before asking the host to show the window.
 */
#include "kiv_core/kivzoom.h"

#include <cmath>

#include "ap/apdocmanager.h"
#include "ed/eddisplay.h"

Acad::ErrorStatus KivExport::ArxZoomTo(const TADSGePoint3d& centre, double width, double height) {
    if (acDocManagerPtr()->curDocument() == nullptr) return Acad::eNoDocument;
    const bool finite = std::isfinite(centre.X()) && std::isfinite(centre.Y()) && std::isfinite(centre.Z());
    // NaN fails the <= 0.0 tests, so finiteness has to be tested separately.
    if (!finite || !std::isfinite(width) || !std::isfinite(height) || width <= 0.0 || height <= 0.0)
        return Acad::eInvalidInput;
    acedHostZoomWindow(centre.AsPoint(), width, height);
    return Acad::eOk;
}
