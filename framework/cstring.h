// CString: the framework's text type, here the standard wide string, and
// loading of string resources into it.
#pragma once

#include <string>

#include <windows.h>

using CString = std::wstring;

// Replaces `text` with string resource `id` of the application's resources
// and returns true; a missing or empty resource leaves `text` empty and
// returns false. No length limit: the text is copied from the resource.
bool AfxLoadString(UINT id, CString& text);
