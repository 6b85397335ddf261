// Load sets and their rotation from the global system (+Y up) into the local
// system of a machine nozzle.
//
// Local +Z is global +Y; local +X lies in the global X-Z plane at the angle
// given in degrees, counterclockwise from global +X seen from above; local +Y
// completes a right-handed system. Forces and moments rotate alike, about the
// same point. The results are raw doubles; FormatLoadValue makes their text.
#pragma once

// The six global components. No unit: results carry the units of the inputs.
struct GlobalLoads {
    double Fx = 0.0, Fy = 0.0, Fz = 0.0;
    double Mx = 0.0, My = 0.0, Mz = 0.0;
};

// The six local components, in the same order.
struct LocalLoads {
    double Fx = 0.0, Fy = 0.0, Fz = 0.0;
    double Mx = 0.0, My = 0.0, Mz = 0.0;
};

// Rotates `global` into the local system whose +X axis lies at
// `angleDegrees`. Pure, never fails: every double, infinite and not-a-number
// included, flows through the arithmetic unchecked. The order of operations
// is fixed because the last bits decide the one-decimal texts.
LocalLoads TransformLoads(const GlobalLoads& global, double angleDegrees);
