// Test-only access to the object-id counter of the database stand-in, and to the open state of
// every object.
//
// acdbTestOnlyRaiseNextObjectId lets a test reach the end of the id range without adding two
// billion objects. The counter can only be raised, so ids stay unique within the process; a test
// that uses this should run it in a child process (a death-test style EXPECT_EXIT) so the tests
// after it keep a usable counter.
//
// acdbTestOnlyOpenObjectCount lets a test show that a call closed everything it opened.
#pragma once

#include "adesk.h"

// Raises the value of the next id to be issued to nextId; a value at or below the next id does
// nothing. Returns the next id after the call.
PLATFORM_API Adesk::IntPtr acdbTestOnlyRaiseNextObjectId(Adesk::IntPtr nextId);

// The number of objects of every live database that are open now (for read or for write; an
// object opened twice for read counts once).
PLATFORM_API long acdbTestOnlyOpenObjectCount();
