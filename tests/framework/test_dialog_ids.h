// Ids of the framework tests' own resources. Also read by the resource
// compiler, so only #define lines.
#pragma once

#define IDD_TEST_DIALOG 100
