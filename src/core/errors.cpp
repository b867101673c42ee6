/*
 * Throws the numbered errors and narrows integers with a range check that raises instead of
 * wrapping. Raise is the common exit: it fills in a missing description from the number, and To16
 * and To32 report their overflows through it.
 */
#include "core/errors.h"

namespace q {

std::string ErrorDescription(int number) {
  switch (number) {
    case ErrInvalidCall: return "Invalid procedure call or argument";
    case ErrOverflow: return "Overflow";
    case ErrOutOfMemory: return "Out of memory";
    case ErrSubscript: return "Subscript out of range";
    case ErrDivisionByZero: return "Division by zero";
    case ErrTypeMismatch: return "Type mismatch";
    case ErrBadFileNumber: return "Bad file name or number";
    case ErrFileNotFound: return "File not found";
    case ErrBadFileMode: return "Bad file mode";
    case ErrFileAlreadyOpen: return "File already open";
    case ErrDeviceIo: return "Device I/O error";
    case ErrFileExists: return "File already exists";
    case ErrDiskFull: return "Disk full";
    case ErrInputPastEnd: return "Input past end of file";
    case ErrPermissionDenied: return "Permission denied";
    case ErrPathFileAccess: return "Path/File access error";
    case ErrPathNotFound: return "Path not found";
    case ErrPrinter: return "Printer error";
    case ErrCancel: return "Cancel was selected.";
    // A number outside the list still gets a text, so looking up a description never fails.
    default: return "Application-defined or object-defined error";
  }
}

// The base class is initialised first and copies the description before it is moved into the
// member, so what() and Description hold the same text.
RuntimeError::RuntimeError(int number, std::string description, std::string source)
    : std::runtime_error(description), Number(number), Description(std::move(description)), Source(std::move(source)) {}

void Raise(int number, const std::string& source, const std::string& description) {
  throw RuntimeError(number, description.empty() ? ErrorDescription(number) : description, source);
}

int16_t To16(long long v) {
  // Tested on the wide value, since the cast alone could silently change the number. Both limits
  // are allowed: 32767 passes, 32768 raises error 6.
  if (v < INT16_MIN || v > INT16_MAX) Raise(ErrOverflow);
  return static_cast<int16_t>(v);
}

int32_t To32(long long v) {
  if (v < INT32_MIN || v > INT32_MAX) Raise(ErrOverflow);
  return static_cast<int32_t>(v);
}

}  // namespace q
