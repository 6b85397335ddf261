#include "cstring.h"

#include "win_app.h"

bool AfxLoadString(UINT id, CString& text) {
    // With a zero buffer size LoadStringW hands out a read-only pointer into
    // the resource itself, whatever the string's length.
    const wchar_t* resource = nullptr;
    const int length = LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<LPWSTR>(&resource), 0);
    if (length <= 0 || resource == nullptr) {
        text.clear();
        return false;
    }
    text.assign(resource, static_cast<std::size_t>(length));
    return true;
}
