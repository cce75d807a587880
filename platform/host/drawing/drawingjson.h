// Internal to the drawing files: the JSON text of a drawing parsed into its document, by the exact
// parser. Drawings are read with the quicker scanner (drawingscanner.h), which takes the same texts;
// this parser words the refusal of a text that is not JSON, and reads what the scanner gives up on.
//
// The parser is nlohmann-json's, driven event by event (SAX) so that the document is built in one
// pass whose cost follows the length of the text:
// - nesting deeper than kMaxDrawingDepth (the drawing object is level 1) is refused where the
//   container that goes too deep opens, before any value in it is built;
// - a member name that an object already holds is refused where it stands, as soon as it is read;
// - each object's members are collected first and moved into the object whole (a document map
//   that grows member by member would look every name up and copy nested values as it grows).
// Messages: "line L, column C: REASON" with the parser's reason (its quote of the text cut to a
// short excerpt), "nested deeper than 64" or "member "NAME" twice".
#pragma once

#include <string>

#include "host/drawing/drawinginternal.h"

namespace hostcontrol {

// Levels of nesting a drawing may have; real drawings use fewer than ten.
constexpr size_t kMaxDrawingDepth = 64;

// The document of text; throws DrawingError with the message when it is not one.
ReadJson ParseDrawingJson(const std::string& text);

} // namespace hostcontrol
