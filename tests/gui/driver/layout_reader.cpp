/*
 * Reads a dialog in two forms that tests can compare: the child windows of a live dialog, and the
 * DIALOGEX template stored in an executable. The live side walks the sibling chain and converts
 * rectangles between screen and client coordinates. The template side maps the file as data and
 * runs a bounds-checked cursor over the resource in the order its fields are stored. Every field
 * depends on the ones before it having been consumed exactly, so the order of the reads must not
 * change.
 */
#include "layout_reader.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "app_session.h"

// The window handle and screenRect are left out, so the same control in another run, or in a
// dialog that has been moved, still compares equal.
bool ControlView::operator==(const ControlView& other) const {
    return className == other.className && id == other.id && text == other.text &&
           EqualRect(&clientRect, &other.clientRect) && style == other.style && exStyle == other.exStyle;
}

RECT ClientRectOnScreen(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    // A RECT is passed as two POINTs, its top-left and bottom-right corners. A 200 x 100 client
    // area whose origin is at (50, 80) on the screen becomes (50, 80, 250, 180).
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::vector<ControlView> ReadControls(HWND dialog) {
    std::vector<ControlView> controls;
    // This visits direct children only; windows nested inside a control are not listed.
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        ControlView view;
        view.window = child;
        wchar_t name[64] = L"";
        GetClassNameW(child, name, 64);
        view.className = name;
        view.id = GetDlgCtrlID(child);
        view.text = AppSession::WindowText(child);
        GetWindowRect(child, &view.screenRect);
        // Window rectangles come in screen coordinates, so the copy is mapped into the dialog's
        // client area, which makes it independent of where the dialog stands.
        view.clientRect = view.screenRect;
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&view.clientRect), 2);
        view.style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        view.exStyle = static_cast<DWORD>(GetWindowLongW(child, GWL_EXSTYLE));
        controls.push_back(view);
    }
    return controls;
}

namespace {

// Walks a template: WORD-aligned fields, strings, and "sz_Or_Ord" fields
// that are a string, or 0xFFFF and an ordinal, or an empty string.
class TemplateCursor {
public:
    TemplateCursor(const BYTE* data, std::size_t size) : data_(data), size_(size) {}

    bool ok() const { return ok_; }

    template <typename T>
    T Read() {
        T value{};
        // A read past the end returns zero, does not advance, and clears ok_ for good. Callers can
        // therefore read a run of fields and check ok() once afterwards.
        if (offset_ + sizeof(T) > size_) {
            ok_ = false;
            return value;
        }
        std::memcpy(&value, data_ + offset_, sizeof(T));
        offset_ += sizeof(T);
        return value;
    }

    std::wstring String() {
        std::wstring text;
        // The test of ok_ ends the loop when the data stops before a terminator.
        for (wchar_t c = Read<wchar_t>(); ok_ && c != L'\0'; c = Read<wchar_t>()) text += c;
        return text;
    }

    // Returns the ordinal, or 0 and the string in `text`.
    WORD StringOrOrdinal(std::wstring& text) {
        const WORD first = Read<WORD>();
        if (first == 0xFFFF) return Read<WORD>();
        if (first == 0) return 0;
        // The word just read was the first character of a string, so the cursor steps back and
        // String reads it again.
        offset_ -= sizeof(WORD);
        text = String();
        return 0;
    }

    void Skip(std::size_t bytes) { offset_ += bytes; }
    // Rounds the offset up, counted from the start of the resource: with a boundary of 4, offset
    // 26 becomes 28 and 28 stays.
    void AlignTo(std::size_t boundary) { offset_ = (offset_ + boundary - 1) / boundary * boundary; }

private:
    const BYTE* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
    bool ok_ = true;
};

}  // namespace

std::optional<DialogTemplateView> ReadDialogTemplate(const std::wstring& path, int id, LANGID language) {
    // Mapped as data, the executable runs no code and needs none of its imports.
    const HMODULE module =
        LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) return std::nullopt;
    std::optional<DialogTemplateView> result;
    const HRSRC resource = FindResourceExW(module, MAKEINTRESOURCEW(5) /* RT_DIALOG */, MAKEINTRESOURCEW(id), language);
    const HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
    const auto* bytes = static_cast<const BYTE*>(loaded != nullptr ? LockResource(loaded) : nullptr);
    if (bytes != nullptr) {
        TemplateCursor cursor(bytes, SizeofResource(module, resource));
        DialogTemplateView view;
        const WORD version = cursor.Read<WORD>();
        const WORD signature = cursor.Read<WORD>();
        view.helpId = cursor.Read<DWORD>();
        view.exStyle = cursor.Read<DWORD>();
        view.style = cursor.Read<DWORD>();
        const WORD count = cursor.Read<WORD>();
        view.x = cursor.Read<short>();
        view.y = cursor.Read<short>();
        view.cx = cursor.Read<short>();
        view.cy = cursor.Read<short>();
        // An ordinal is stored as text with a leading #, so 102 becomes "#102"; a name stays as
        // read, and an absent field stays empty.
        if (const WORD menu = cursor.StringOrOrdinal(view.menu)) view.menu = L"#" + std::to_wstring(menu);
        if (const WORD cls = cursor.StringOrOrdinal(view.windowClass)) view.windowClass = L"#" + std::to_wstring(cls);
        view.caption = cursor.String();
        // The font fields exist in the template only when the style announces them; reading them
        // regardless would shift all the items.
        if (view.style & (DS_SETFONT | DS_SHELLFONT)) {
            view.pointSize = cursor.Read<WORD>();
            view.weight = cursor.Read<WORD>();
            view.italic = cursor.Read<BYTE>();
            view.charset = cursor.Read<BYTE>();
            view.face = cursor.String();
        }
        for (WORD i = 0; i < count && cursor.ok(); ++i) {
            // Items start on DWORD boundaries, while the strings and creation data before them can
            // end anywhere.
            cursor.AlignTo(4);
            TemplateItemView item;
            item.helpId = cursor.Read<DWORD>();
            item.exStyle = cursor.Read<DWORD>();
            item.style = cursor.Read<DWORD>();
            item.x = cursor.Read<short>();
            item.y = cursor.Read<short>();
            item.cx = cursor.Read<short>();
            item.cy = cursor.Read<short>();
            item.id = cursor.Read<DWORD>();
            item.classAtom = cursor.StringOrOrdinal(item.className);
            item.titleOrdinal = cursor.StringOrOrdinal(item.title);
            item.creationDataSize = cursor.Read<WORD>();
            cursor.Skip(item.creationDataSize);
            view.items.push_back(item);
        }
        // The header is judged only after the walk. In other data the fields above hold
        // meaningless values, but the cursor keeps the reads in bounds and the view is dropped
        // here, as it is for a truncated template.
        if (version == 1 && signature == 0xFFFF && cursor.ok()) result = view;
    }
    // The view holds copies of all strings, so nothing in it points into the module once it is
    // unmapped.
    FreeLibrary(module);
    return result;
}
