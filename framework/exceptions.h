// The exceptions the framework raises and how it reports them.
//
// A validation failure (CUserException) has already been shown to the user
// when it is thrown; it only ends the operation. Anything else that reaches
// a window procedure or UpdateData is reported in a message box instead of
// unwinding through the system's code.
#pragma once

// Ends an operation whose failure the user has already been told about.
class CUserException {};

// Raised for an operation the caller cannot ask for, such as exchanging a
// control the dialog does not have.
class CNotSupportedException {};

[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowNotSupportedException();

// Shows the message box for the exception being handled: "Out of memory.",
// "An unsupported operation was attempted." or "Internal application
// error."; a CUserException shows nothing. Call only inside a catch block.
void AfxReportCurrentException();
