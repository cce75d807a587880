// Host control: opening, closing and switching documents (drawings in memory). Not a host SDK name.
//
// OpenDocument makes a document of db (taken over; null: a new empty database) under name (empty:
// "Drawing<n>"), tells the document-manager reactors (documentCreated), makes it the current
// document (its database becomes the working database) and sends kLoadDwgMsg about it to every
// loaded application. CloseDocument sends kUnloadDwgMsg about it, drops the LISP functions defined
// for it, tells the reactors (documentToBeDestroyed) and deletes the document with its database;
// when it was current, the document opened last among the others becomes current (or none, and
// the working database is null).
#pragma once

#include <string>

#include "platform_api.h"

class AcApDocument;
class AcDbDatabase;

namespace hostcontrol {

PLATFORM_API AcApDocument* OpenDocument(AcDbDatabase* db = nullptr, const std::string& name = std::string());
// False for a document the manager does not hold.
PLATFORM_API bool CloseDocument(AcApDocument* doc);
// Closes every document, the one opened last first.
PLATFORM_API void CloseAllDocuments();
// False for a document the manager does not hold.
PLATFORM_API bool SetCurrentDocument(AcApDocument* doc);

} // namespace hostcontrol
