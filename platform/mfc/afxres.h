// Resources: the dialog templates, icons and strings a module carries, found through a resource
// handle (mfc/afxextension.h).
//
// A module's resource script (its resources/ folder) is a constant AfxResourceScript compiled into
// the module, with one pointer to it in the module's section "kiv_resources"
// (KIV_RESOURCE_SCRIPT). Given a resource handle (a module's instance handle, its dlopen handle;
// or the program's own, dlopen(null)), the platform reads the section table of that object's file
// and reads the pointer at the section's loaded address. A handle that is null, names no loaded
// object, or whose object has no such section has no resources.
//
// A template gives its caption, font, size and style in dialog units and its controls in template
// order; a control's class is "BUTTON", "STATIC", "EDIT" or "SysListView32", its kind within the
// class coming from the style (BS_AUTOCHECKBOX, BS_GROUPBOX, ...). Icons are named by id only (there
// is no screen to draw them on).
#pragma once

#include "mfc/afxgeometry.h"
#include "platform_api.h"

struct AfxDialogItem {
    const char* className;
    int id;
    const char* text;
    short x, y, cx, cy;
    DWORD style;
};

struct AfxDialogTemplate {
    UINT id;
    const char* caption;
    const char* fontName;
    int pointSize;
    short cx, cy;
    DWORD style;
    const AfxDialogItem* items;
    int itemCount;
};

struct AfxStringResource {
    UINT id;
    const char* text;
};

struct AfxIconResource {
    UINT id;
    const char* name;
};

struct AfxResourceScript {
    const AfxDialogTemplate* dialogs;
    int dialogCount;
    const AfxIconResource* icons;
    int iconCount;
    const AfxStringResource* strings;
    int stringCount;
};

// Puts the one pointer to the script into the section the platform looks for.
#define KIV_RESOURCE_SCRIPT(script)                                                                          \
    __attribute__((section("kiv_resources"), used)) const AfxResourceScript* const kivResourceScriptEntry =   \
        &(script);

// The resources of a handle, or null.
PLATFORM_API const AfxResourceScript* AfxFindResourceScript(HINSTANCE hInstance);
PLATFORM_API const AfxDialogTemplate* AfxFindDialogTemplate(HINSTANCE hInstance, UINT id);
PLATFORM_API const AfxIconResource* AfxFindIconResource(HINSTANCE hInstance, UINT id);
// The text of a string resource, or null.
PLATFORM_API const char* AfxFindStringResource(HINSTANCE hInstance, UINT id);
// The handle of the running program, whose resources are those linked into it.
PLATFORM_API HINSTANCE AfxProgramInstance();
