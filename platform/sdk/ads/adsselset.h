// Selection sets: selecting entities of the working drawing with a filter, reading and freeing
// the sets, and turning entity names into object ids and back.
//
// acedSSGet(mode, pt1, pt2, filter, ss) selects at a prompt (mode ":$") or from the pick-first set
// (mode "I") as ads/adsselprompt.h says, and in the modes "A" and "X" (the points are not used):
// every entity of model space, then of paper space, of the working database, in the order each
// space holds them, that is not erased and that the filter admits (visible or not). The crossing
// modes select from the current space alone, in its order, the entities that are not erased, are
// visible, are admitted by the filter and whose plan extents (getGeomExtents, x and y) the area
// meets, its boundary included (ads/adscrossing.h), so that a window of no width selects what its
// line touches; an entity without extents is never selected. "C" takes two opposite corners of a
// window (pt1, pt2: ads points in user coordinates, sides along the user axes); "CP" a closed
// polygon (pt1: a chain of RTPOINT or RT3DPOINT items in user coordinates, the last joined to the
// first; pt2 is not used). Any other mode, a missing or unreadable corner or point list, a missing
// working database or a filter the stand-in cannot apply gives RTERROR, and so does a selection
// that finds nothing; then ss is the null name (both integers 0) and no set is made. On RTNORM ss
// names a new set, which the caller frees with acedSSFree.
//
// Filters (a resbuf chain; null admits every entity). The items of the chain must all hold, and
// -4 groups nest: (-4 . "<and") ... (-4 . "and>") holds when every item inside holds (an empty group
// holds), (-4 . "<or") ... (-4 . "or>") when one of them does (an empty group does not); the
// operator texts are taken without regard to case, and every group must be closed by its own
// kind. A test item is group 0 (or RTDXF0) with the entity's DXF name or group 8 with its layer
// name; its text is a comma-separated list of patterns, and the item holds when one pattern matches
// the whole name: without regard to ASCII case, '*' matching any run of characters and '?' any one
// character (a UTF-8 character, not a byte), every other character itself. An empty pattern (an
// empty text, two commas in a row, a comma at either end) matches nothing. An entity's DXF name is
// that of its class, or of the nearest parent class that has one. Any other group code, operator
// text or an unbalanced group makes the filter one the stand-in cannot apply.
//
// Sets are numbered from 1 and live until acedSSFree; acedSSLength and acedSSName give RTERROR for a
// name that is not a live set (and for an index outside 0 .. length - 1), leaving the outputs as
// they were. A set keeps the ids it was made with: a member erased later is still a member.
#pragma once

#include "ads/adsdefs.h"
#include "db/dbobjectid.h"

PLATFORM_API int acedSSGet(const char* str, const void* pt1, const void* pt2, const struct resbuf* filter,
                           ads_name ss);
// acedSSAdd(ename, sname, result) adds the entity ename to the live set sname (a member already
// there stays where it is) and names that set in result; with a null sname it makes a new set of
// the one entity. RTERROR, with result left as it was, when ename names no entity or sname is
// neither null nor a live set.
PLATFORM_API int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result);
PLATFORM_API int acedSSFree(const ads_name ss);
PLATFORM_API int acedSSLength(const ads_name ss, long* len);
PLATFORM_API int acedSSName(const ads_name ss, long i, ads_name entres);

// eInvalidInput for a null or malformed name; eUnknownHandle when it names no object the database
// holds (an erased object is still held).
PLATFORM_API Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, const ads_name objName);
// eNullObjectId for the null id; eUnknownHandle when it names no object. objName is set only on
// success.
PLATFORM_API Acad::ErrorStatus acdbGetAdsName(ads_name& objName, AcDbObjectId objId);
