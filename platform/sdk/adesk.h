// Basic integer types and status codes shared by every part of the host SDK stand-in.
//
// Acad::ErrorStatus carries the host's result of a database or document call; eOk is 0. Only the
// codes that the platform's own calls report are listed; each is given a fixed number so that a
// status read by the system (a lock refused because the caller already holds it: 325) is stable.
#pragma once

#include <cstdint>

#include "platform_api.h"

namespace Adesk {
using Int8 = std::int8_t;
using Int16 = std::int16_t;
using Int32 = std::int32_t;
using UInt8 = std::uint8_t;
using UInt16 = std::uint16_t;
using UInt32 = std::uint32_t;
using Boolean = bool;
using IntPtr = std::intptr_t;
// Graphics sub-entity marker of an entity (0: none); the stand-in draws nothing, so markers are never read.
using GsMarker = IntPtr;
constexpr bool kTrue = true;
constexpr bool kFalse = false;
} // namespace Adesk

namespace Acad {
enum ErrorStatus : int {
    eOk = 0,
    eNotImplementedYet = 1,
    eNotApplicable = 2,
    eInvalidInput = 3,
    eOutOfMemory = 5,
    eKeyNotFound = 6,
    eDuplicateKey = 7,
    eInvalidIndex = 8,
    eNullObjectId = 10,
    eNullObjectPointer = 11,
    eInvalidExtents = 12,
    eDegenerateGeometry = 13,
    eCannotScaleNonUniformly = 14,
    eNotOpenForWrite = 20,
    eNotOpenForRead = 21,
    eWasOpenForWrite = 22,
    eWasOpenForRead = 23,
    eWasErased = 24,
    eWasNotErased = 25,
    eAlreadyInDb = 26,
    eNotInDatabase = 27,
    eInvalidOpenState = 28,
    eWrongObjectType = 29,
    eNoDatabase = 30,
    eUnknownHandle = 31,
    eDuplicateRecordName = 32,
    eHadMultipleReaders = 33,
    eRegappIdNotFound = 34,
    eLockViolation = 100,
    eNoDocument = 101,
    eNotThatKindOfClass = 102,
    eAlreadyWriteLocked = 325,
};
} // namespace Acad
