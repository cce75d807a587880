// Host side of the document manager: opening and closing documents, which only the host does (the
// host control, host/control/hostdocuments.h, through these calls). Not an SDK interface: the
// system never includes it.
//
// acapHostOpenDocument takes db over (null: an empty database is created; an empty or null name:
// "DrawingN", N counting from 1) and tells the reactors documentCreated; it does not make the
// document current. acapHostCloseDocument tells them documentToBeDestroyed, then deletes the
// document and its database; when it was the current one, the document opened last among the
// others becomes current (or none). It answers eInvalidInput for null and eNoDocument for a
// document the manager does not hold.
#pragma once

#include "ap/apdocmanager.h"

PLATFORM_API AcApDocument* acapHostOpenDocument(AcDbDatabase* db, const char* fileName);
PLATFORM_API Acad::ErrorStatus acapHostCloseDocument(AcApDocument* doc);
