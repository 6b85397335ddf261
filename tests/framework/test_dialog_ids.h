// Ids of the framework tests' own resources. Also read by the resource
// compiler, so only #define lines.
#pragma once

#define IDD_TEST_DIALOG 100
#define IDD_TEST_EDIT_DIALOG 101
#define IDC_TEST_EDIT 1000
