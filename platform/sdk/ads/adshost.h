// Host side of the ADS stand-in: the state of the status-bar meter, filters applied to single
// entities, and selection sets made from given ids (the host answers a selection prompt with
// them). Not an SDK interface: the system never includes it.
#pragma once

#include <string>
#include <vector>

#include "ads/adsdefs.h"
#include "db/dbobjectid.h"

class AcDbEntity;

struct PLATFORM_API AcEdProgressMeter {
    bool shown = false;
    std::string text;
    int minPos = 0;
    int maxPos = 0;
    int pos = 0;
};

// The meter as the user sees it now.
PLATFORM_API const AcEdProgressMeter& acedHostProgressMeter();

// Whether the filter is one the stand-in can apply (ads/adsselset.h); null is.
PLATFORM_API bool acedHostFilterIsValid(const struct resbuf* filter);
// Whether the filter admits the entity; false for a null entity or a filter that cannot be applied.
PLATFORM_API bool acedHostFilterMatches(const struct resbuf* filter, const AcDbEntity* entity);
// Whether one pattern of the comma-separated list matches the whole name, as a filter's test item
// does; false for a null list or name.
PLATFORM_API bool acedHostNameListMatches(const char* list, const char* name);

// Makes a set of the given ids in that order (none twice) into ss; RTERROR and the null name when
// ids is empty.
PLATFORM_API int acedHostNewSelectionSet(const std::vector<AcDbObjectId>& ids, ads_name ss);
// The number of live selection sets.
PLATFORM_API int acedHostSelectionSetCount();
