// Message tables: data that binds window messages and commands to member
// handlers, one line per message, without a virtual function per message.
//
// A class that handles messages declares DECLARE_MESSAGE_MAP() and lists
// its entries in its .cpp between BEGIN_MESSAGE_MAP(Class, Base) and
// END_MESSAGE_MAP(). Dispatch searches the class's own table first, then
// its base's, up to CCmdTarget; the first matching entry wins. The comment
// above each entry macro gives the handler's signature.
#pragma once

#include <windows.h>

#include <cstddef>

class CCmdTarget;
class CWnd;

// How a handler is called.
enum class AfxSig {
    end,        // marks the end of a table
    v_v,        // void f()
    v_w,        // void f(CWnd*)
    v_u_l,      // void f(UINT, LPARAM)
    v_h_pt,     // void f(HWND, POINT)
    v_u_u_u,    // void f(UINT, UINT, UINT)
    hcursor_v,  // HCURSOR f()
};

// A handler of any signature; the entry's AfxSig names the active member.
union AfxHandler {
    void (CCmdTarget::*v_v)();
    void (CCmdTarget::*v_w)(CWnd*);
    void (CWnd::*v_u_l)(UINT, LPARAM);
    void (CWnd::*v_h_pt)(HWND, POINT);
    void (CWnd::*v_u_u_u)(UINT, UINT, UINT);
    HCURSOR (CWnd::*hcursor_v)();

    constexpr AfxHandler(std::nullptr_t) : v_v(nullptr) {}
    constexpr AfxHandler(void (CCmdTarget::*f)()) : v_v(f) {}
    constexpr AfxHandler(void (CCmdTarget::*f)(CWnd*)) : v_w(f) {}
    constexpr AfxHandler(void (CWnd::*f)(UINT, LPARAM)) : v_u_l(f) {}
    constexpr AfxHandler(void (CWnd::*f)(HWND, POINT)) : v_h_pt(f) {}
    constexpr AfxHandler(void (CWnd::*f)(UINT, UINT, UINT)) : v_u_u_u(f) {}
    constexpr AfxHandler(HCURSOR (CWnd::*f)()) : hcursor_v(f) {}
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_ message
    UINT nCode;     // notification code, for WM_COMMAND
    UINT nID;       // command or control id, for WM_COMMAND
    AfxSig nSig;
    AfxHandler pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for CCmdTarget's own table
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

// The two macros are read as one block, with the entries between them.
// clang-format off
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }        \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                        \
        using ThisClass [[maybe_unused]] = theClass;                                         \
        using TheBaseClass = baseClass;                                                      \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {
#define END_MESSAGE_MAP()                                                                    \
            {0, 0, 0, AfxSig::end, nullptr}};                                                \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, messageEntries}; \
        return &messageMap;                                                                  \
    }
// clang-format on

// void OnCommand()
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, 0, static_cast<UINT>(id), AfxSig::v_v, static_cast<void (CCmdTarget::*)()>(memberFxn)},

// void OnCommand(CWnd* pFrom): for the application's commands, which a
// window passes on when it has no entry of its own; pFrom is that window.
#define ON_COMMAND_FROM(id, memberFxn) \
    {WM_COMMAND, 0, static_cast<UINT>(id), AfxSig::v_w, static_cast<void (CCmdTarget::*)(CWnd*)>(memberFxn)},

// void OnClicked()
#define ON_BN_CLICKED(id, memberFxn) \
    {WM_COMMAND, BN_CLICKED, static_cast<UINT>(id), AfxSig::v_v, static_cast<void (CCmdTarget::*)()>(memberFxn)},

// void OnSysCommand(UINT nID, LPARAM lParam)
#define ON_WM_SYSCOMMAND() \
    {WM_SYSCOMMAND, 0, 0, AfxSig::v_u_l, static_cast<void (CWnd::*)(UINT, LPARAM)>(&ThisClass::OnSysCommand)},

// HCURSOR OnQueryDragIcon()
#define ON_WM_QUERYDRAGICON() \
    {WM_QUERYDRAGICON, 0, 0, AfxSig::hcursor_v, static_cast<HCURSOR (CWnd::*)()>(&ThisClass::OnQueryDragIcon)},

// void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags): the virtual key,
// the repeat count and the rest of lParam (scan code and flags).
#define ON_WM_KEYDOWN() \
    {WM_KEYDOWN, 0, 0, AfxSig::v_u_u_u, static_cast<void (CWnd::*)(UINT, UINT, UINT)>(&ThisClass::OnKeyDown)},

// void OnPaste()
#define ON_WM_PASTE() {WM_PASTE, 0, 0, AfxSig::v_v, static_cast<void (CCmdTarget::*)()>(&ThisClass::OnPaste)},

// void OnContextMenu(HWND hWnd, POINT point): hWnd is the window clicked,
// point the pointer in screen coordinates, or (-1, -1) when the menu was
// asked for from the keyboard.
#define ON_WM_CONTEXTMENU() \
    {WM_CONTEXTMENU, 0, 0, AfxSig::v_h_pt, static_cast<void (CWnd::*)(HWND, POINT)>(&ThisClass::OnContextMenu)},

// The root of every class with a message table.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // Calls the handler of command `id` with notification `code` from this
    // object's table chain, giving `pFrom` (the window the command came
    // from, or null) to a handler that takes it; returns false when no
    // entry matches.
    bool OnCmdMsg(UINT id, UINT code, CWnd* pFrom = nullptr);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Returns the first entry for `message` (and, for WM_COMMAND, `code` and
    // `id`) in this object's table chain, or null.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;
};
