// The host's view and display: acedUpdateDisplay, the document's transaction manager with
// flushGraphics, and the current view that zooms set.
//
// There is no screen: what the user would see goes to the transcript, each on a line of its own
// (docs/transcript.md):
//     [display] updated                                acedUpdateDisplay()
//     [display] graphics flushed                       AcTransactionManager::flushGraphics()
//     [zoom] centre X,Y,Z width W height H             a zoom (acedHostZoomWindow)
// Numbers are written with up to 15 significant digits, without trailing zeros.
#pragma once

#include "ge/point3d.h"
#include "platform_api.h"

PLATFORM_API void acedUpdateDisplay();

class PLATFORM_API AcTransactionManager {
public:
    // Brings the graphics of changed entities up to date on the screen.
    void flushGraphics();
};

// The transaction manager of the host's documents (one for the process).
PLATFORM_API AcTransactionManager* acdbTransactionManagerOfHost();

// Host side: the view of the current document.
struct PLATFORM_API AcEdView {
    bool set = false;
    AcGePoint3d centre;
    double width = 0.0;
    double height = 0.0;
};

// Shows the window of that size centred on the point (world coordinates) in the current document;
// false without one (nothing written).
PLATFORM_API bool acedHostZoomWindow(const AcGePoint3d& centre, double width, double height);
// The last zoom of the current document (unset without one).
PLATFORM_API AcEdView acedHostCurrentView();
// Forgets the view of a document that goes away.
PLATFORM_API void acedHostForgetView(const void* document);
