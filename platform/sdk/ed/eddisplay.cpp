/*
 * Reports display work as output lines and remembers the last zoom of each document. The views sit
 * in one process-wide map keyed by document pointer, which zooming writes, acedHostCurrentView
 * copies from and acedHostForgetView prunes. A document has no entry until its first zoom.
 */
#include "ed/eddisplay.h"

#include <cstdio>
#include <map>
#include <string>

#include "ap/apdocmanager.h"
#include "ed/edoutputsink.h"

namespace {

std::string Number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// Allocated once and never deleted, so the map stays usable while other statics are destroyed at
// exit.
std::map<const AcApDocument*, AcEdView>& Views() {
    static auto* views = new std::map<const AcApDocument*, AcEdView>;
    return *views;
}

} // namespace

void acedUpdateDisplay() {
    acedOutputLine("[display] updated");
}

void AcTransactionManager::flushGraphics() {
    acedOutputLine("[display] graphics flushed");
}

AcTransactionManager* acdbTransactionManagerOfHost() {
    static auto* manager = new AcTransactionManager;
    return manager;
}

bool acedHostZoomWindow(const AcGePoint3d& centre, double width, double height) {
    const AcApDocument* doc = acDocManagerPtr()->curDocument();
    if (doc == nullptr) return false;
    AcEdView& view = Views()[doc];
    view.set = true;
    view.centre = centre;
    view.width = width;
    view.height = height;
    acedOutputLine("[zoom] centre " + Number(centre.x) + "," + Number(centre.y) + "," + Number(centre.z) +
                   " width " + Number(width) + " height " + Number(height));
    return true;
}

AcEdView acedHostCurrentView() {
    const AcApDocument* doc = acDocManagerPtr()->curDocument();
    auto it = Views().find(doc);
    return doc == nullptr || it == Views().end() ? AcEdView() : it->second;
}

// The pointer serves only as a key and is not dereferenced. Without this call, a new document at
// the same address would inherit the old view.
void acedHostForgetView(const void* document) {
    Views().erase(static_cast<const AcApDocument*>(document));
}
