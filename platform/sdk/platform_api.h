// Symbol visibility of the platform stand-in.
//
// The module is compiled with -fvisibility=hidden; every class and function that the platform
// libraries offer carries PLATFORM_API so that the module binds to the one definition in the
// platform library (type information and vtables included) instead of a hidden copy of its own.
#pragma once

#define PLATFORM_API __attribute__((visibility("default")))
