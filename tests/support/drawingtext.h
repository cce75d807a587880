// Test helper: a database built from the text of a drawing file, as the host loads one.
#pragma once

#include <memory>
#include <string>

#include "db/acdb.h"
#include "host/drawing/drawingfile.h"

// The database the text describes; null, with the reason in *error when given, when the text does
// not parse or does not build.
inline std::unique_ptr<AcDbDatabase> DatabaseFromText(const std::string& text, std::string* error = nullptr) {
    std::string reason;
    auto parsed = hostcontrol::ParseDrawing(text, &reason);
    if (!parsed) {
        if (error != nullptr) *error = reason;
        return nullptr;
    }
    return std::unique_ptr<AcDbDatabase>(hostcontrol::BuildDatabase(*parsed, error));
}
