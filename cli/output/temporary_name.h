// Names for the temporary file that carries a result until it replaces the
// output file.
//
// The name is random rather than made from the process id: under Wine
// every process has the same id, and a killed run's file would take the
// name of every later run. It is short, so that it fits in any folder
// where the output file's own name fits.
#pragma once

#include <string>

// "parvolent-" and ten random lower-case letters and digits, then ".tmp"
// (24 bytes); a different one at each call. The caller creates it
// exclusively and asks again when it is taken.
std::string TemporaryFileName();
