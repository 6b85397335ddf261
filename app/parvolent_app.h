// CParvolentApp: the application object. Its InitInstance runs the main
// dialog once, modally, and returns FALSE so that the program ends with it.
#pragma once

#include "win_app.h"

class CParvolentApp : public CWinApp {
public:
    // The application name comes from the executable at start-up.
    CParvolentApp();

    BOOL InitInstance() override;

protected:
    DECLARE_MESSAGE_MAP()
};
