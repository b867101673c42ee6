#pragma once
// Run-time errors. Every failure that is not a message of its own travels as a RuntimeError
// carrying the classic error number, so the error box reads the way operators know it.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace q {

enum ErrorNumber : int {
  ErrInvalidCall = 5,
  ErrOverflow = 6,
  ErrOutOfMemory = 7,
  ErrSubscript = 9,
  ErrDivisionByZero = 11,
  ErrTypeMismatch = 13,
  ErrBadFileNumber = 52,
  ErrFileNotFound = 53,
  ErrBadFileMode = 54,
  ErrFileAlreadyOpen = 55,
  ErrDeviceIo = 57,
  ErrFileExists = 58,
  ErrDiskFull = 61,
  ErrInputPastEnd = 62,
  ErrPermissionDenied = 70,
  ErrPathFileAccess = 75,
  ErrPathNotFound = 76,
  ErrPrinter = 482,
  ErrCancel = 32755,  // a common dialog was cancelled
};

// The classic description of an error number ("Overflow", "Subscript out of range" ...).
std::string ErrorDescription(int number);

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, std::string description, std::string source);
  int Number;
  std::string Description;
  std::string Source;
};

// Raises error `number`; an empty description takes the classic one.
[[noreturn]] void Raise(int number, const std::string& source = "Quendle", const std::string& description = "");

// Narrowing into the 16- and 32-bit types of the records; out of range raises the overflow error.
int16_t To16(long long v);
int32_t To32(long long v);

}  // namespace q
