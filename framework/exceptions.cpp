#include "exceptions.h"

#include <new>

#include "message_box.h"

void AfxThrowUserException() { throw CUserException(); }

void AfxThrowNotSupportedException() { throw CNotSupportedException(); }

void AfxReportCurrentException() {
    try {
        throw;
    } catch (const CUserException&) {
        // Already reported where it was raised.
    } catch (const std::bad_alloc&) {
        AfxMessageBox(L"Out of memory.", MB_ICONEXCLAMATION);
    } catch (const CNotSupportedException&) {
        AfxMessageBox(L"An unsupported operation was attempted.", MB_ICONEXCLAMATION);
    } catch (...) {
        AfxMessageBox(L"Internal application error.", MB_ICONEXCLAMATION);
    }
}
