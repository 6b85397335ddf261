// 10,000 Translates in a row leave the program's window objects and its
// private memory where they were.
//
// The process's USER and GDI object counts come from GetGuiResources inside
// the program (the probe). Wine 8 answers 0 for both, so under Wine that
// bound holds trivially; what catches a leak there is the private memory,
// because every USER or GDI object Wine creates takes memory of the process,
// and the count of the program's windows. Measured over the run: a brush
// leaked per Translate adds 1.2 MB, a menu 1.6 MB, 100 bytes 1.1 MB; the
// correct program adds nothing. The probe's private bytes are 0 under Wine
// too, so memory is read from here (PagefileUsage: the commit charge, under
// Wine the resident anonymous memory).
#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include <cwchar>
#include <iostream>
#include <sstream>
#include <string>

#include "dialog_driver.h"
#include "resource.h"

namespace {

struct Footprint {
    SIZE_T privateBytes = 0;
    unsigned windows = 0;
    unsigned userObjects = 0;
    unsigned gdiObjects = 0;
};

BOOL CALLBACK CountChild(HWND, LPARAM lParam) {
    ++*reinterpret_cast<unsigned*>(lParam);
    return TRUE;
}

struct WindowCount {
    DWORD processId;
    unsigned count;
};

BOOL CALLBACK CountTopLevel(HWND window, LPARAM lParam) {
    auto* windows = reinterpret_cast<WindowCount*>(lParam);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == windows->processId) {
        ++windows->count;
        EnumChildWindows(window, &CountChild, reinterpret_cast<LPARAM>(&windows->count));
    }
    return TRUE;
}

Footprint Measure(DialogDriver& ui) {
    Footprint footprint;
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(ui.Process(), &memory, sizeof memory)) footprint.privateBytes = memory.PagefileUsage;
    WindowCount windows{ui.ProcessId(), 0};
    EnumWindows(&CountTopLevel, reinterpret_cast<LPARAM>(&windows));
    footprint.windows = windows.count;
    std::wistringstream counts(ui.Probe().Ask(ui.Main(), kProbeResourceCounts));
    counts >> footprint.userObjects >> footprint.gdiObjects;
    return footprint;
}

// Runs `count` Translates, in batches of 100 posted clicks with new inputs
// per batch written in one of several forms; after each batch the results
// show that batch's inputs.
void RunTranslates(DialogDriver& ui, int count) {
    const wchar_t* const forms[] = {L"%d", L" %d ", L"%d.0", L"+%de0", L"%dxyz"};
    constexpr int kBatch = 100;
    for (int batch = 0; batch * kBatch < count; ++batch) {
        const int value = batch % 997 + 1;
        const bool halfTurn = batch % 2 == 1;
        wchar_t fx[32], fy[32];
        swprintf(fx, 32, forms[batch % 5], value);
        swprintf(fy, 32, L"-%d", value);
        ui.SetInputs({fx, fy, L"0", fx, fy, L"0", halfTurn ? L"180" : L"0"});
        for (int i = 0; i < kBatch; ++i) ui.PostClick(IDOK);
        ui.Settle();
        const std::wstring magnitude = std::to_wstring(value) + L".0";
        ASSERT_TRUE(ui.OpenDialogs().empty());
        ASSERT_EQ(ui.Text(IDC_LOCAL_FX), Padded((halfTurn ? L"-" : L"") + magnitude)) << "batch " << batch;
        ASSERT_EQ(ui.Text(IDC_LOCAL_FZ), Padded(L"-" + magnitude)) << "batch " << batch;
        ASSERT_EQ(ui.Text(IDC_GLOBAL_FX), std::to_wstring(value)) << "batch " << batch;
    }
}

TEST(Load, TenThousandTranslatesLeaveObjectsAndMemoryFlat) {
    DialogDriver ui;
    // The first runs fill the program's caches: heap, fonts, edit buffers.
    RunTranslates(ui, 1000);
    const Footprint before = Measure(ui);
    RunTranslates(ui, 10000);
    const Footprint after = Measure(ui);

    std::cout << "private bytes " << before.privateBytes << " -> " << after.privateBytes << ", windows "
              << before.windows << " -> " << after.windows << ", USER objects " << before.userObjects << " -> "
              << after.userObjects << ", GDI objects " << before.gdiObjects << " -> " << after.gdiObjects << "\n";
    ASSERT_GT(before.privateBytes, 0u) << "no memory figure";
    ASSERT_GT(before.windows, 31u) << "the main window and its 31 controls are not all counted";
    // A leak of 100 bytes per Translate would add about 1 MB.
    EXPECT_LE(after.privateBytes, before.privateBytes + 256 * 1024);
    EXPECT_EQ(after.windows, before.windows);
    // A leak of one object per Translate would add 10,000.
    EXPECT_LE(after.userObjects, before.userObjects + 20);
    EXPECT_LE(after.gdiObjects, before.gdiObjects + 20);
}

}  // namespace
