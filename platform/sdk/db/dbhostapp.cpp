/*
 * Holds the services through a static pointer, so no destructor runs at exit.
 */
#include "db/dbhostapp.h"

AcDbHostApplicationServices* acdbHostApplicationServices() {
    static AcDbHostApplicationServices* services = new AcDbHostApplicationServices;
    return services;
}
