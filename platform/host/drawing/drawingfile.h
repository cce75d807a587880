// Host control: drawing files (*.kdwg.json) read into a database and written from one. Not a host
// SDK name. The format is described in docs/drawing-format.md.
//
// Reading has two steps, so that nothing is loaded half: ParseDrawing checks the whole text and
// makes every entity (in no database, with no object id) or fails with a message; BuildDatabase
// then puts the parsed drawing into a new database. The text is read entity by entity as it comes
// (no document of the whole file is built), unless a member that is read before the entities (the
// units, ucs, scale, layers, text styles, applications or blocks) comes after them in the text.
// Object ids come from the platform's one counter, in file order: the database's own tables first,
// then the layers, the registered applications, the block definitions (every block record, then the
// entities of each block in turn), model space and paper space. Each entity keeps the handle it has
// in the file.
//
// External references: a block may name another drawing file (its "xref", a path relative to the
// drawing that names it). ReadDrawingFile reads every file the drawing reaches that way, depth
// first, each file once however many blocks name it, and BuildDatabase makes one database per file
// after the host drawing's (so ids run in file order: the host drawing, then the xref files in the
// order they were first named); the host database takes the others over, and each xref block shows
// its file's model space. A file that does not exist, or that would reopen a drawing already on its
// own chain of references, leaves the block unresolved (it holds nothing) with a warning; a file
// that does not read or parse refuses the whole drawing, with that file's path in front of the
// reason. A chain of references goes at most kMaxXrefDepth files deep below the host drawing (real
// drawings nest a few); one file more refuses the drawing, naming the file whose block goes too deep.
// ParseDrawing, which has no file to start from, leaves every xref block unresolved.
//
// Messages name what is wrong: "line L, column C: ..." for text that is not JSON (or a number
// beyond any range, nesting deeper than 64 levels, a member name twice in one object), "entity
// HANDLE: FIELD: ..." for an entity (an entity without a usable handle is named by its place,
// "entities[3]"), "layers[1]: name: ..." and the like for the rest; a text that holds U+0000 is
// refused too. Quoted values are cut to 80 characters. The file functions put the path and ": " in
// front ("is a directory" for a folder). Memory that runs out while a drawing is read or built is
// a failure like the others, "out of memory" ("PATH: out of memory" from the file function). No
// function here throws.
//
// Writing puts out every layer, registered application, block definition and entity that is not
// erased, in table and block order, each entity with its handle; a drawing written and read again
// has the same content. Writing fails, and writes nothing, when an entity has no codec, a number is
// not finite or a text is not UTF-8. A file is replaced safely, through a symbolic link, keeping
// its permission bits, or refused with the reason (platform/win/filetext.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform_api.h"

class AcDbDatabase;

namespace hostcontrol {

// Files a chain of external references may hold below the host drawing.
constexpr size_t kMaxXrefDepth = 64;

class PLATFORM_API ParsedDrawing {
public:
    // What the reader made; known to the drawing code only.
    struct Content;

    explicit ParsedDrawing(std::unique_ptr<Content> content);
    ~ParsedDrawing();
    ParsedDrawing(const ParsedDrawing&) = delete;
    ParsedDrawing& operator=(const ParsedDrawing&) = delete;

    // Entities of the drawing, block definitions included; 0 once the drawing is built.
    size_t EntityCount() const;
    // One line per external reference left unresolved, naming both files (without "kivhost: ").
    const std::vector<std::string>& Warnings() const;
    Content& content() { return *m_content; }

private:
    std::unique_ptr<Content> m_content;
};

// The parsed drawing, or null with the reason in *error (when error is given).
PLATFORM_API std::unique_ptr<ParsedDrawing> ParseDrawing(const std::string& text, std::string* error);
PLATFORM_API std::unique_ptr<ParsedDrawing> ReadDrawingFile(const std::string& path, std::string* error);

// A new database (the caller's) that holds the drawing; the entities move into it, so a drawing is
// built once. Null, with the reason, only when the process runs out of memory, of object ids or
// the database of handles; nothing is left of the attempt then.
PLATFORM_API AcDbDatabase* BuildDatabase(ParsedDrawing& drawing, std::string* error);

// The drawing text of a database; false, with the reason, when it cannot be written.
PLATFORM_API bool WriteDrawing(const AcDbDatabase* database, std::string& text, std::string* error);
PLATFORM_API bool SaveDrawingFile(const AcDbDatabase* database, const std::string& path, std::string* error);
// Writes drawing text made by WriteDrawing to a file, as SaveDrawingFile does.
PLATFORM_API bool SaveDrawingText(const std::string& text, const std::string& path, std::string* error);

} // namespace hostcontrol
