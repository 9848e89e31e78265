#pragma once
// The program's start, before the start-up window first shows: the run's start values, the
// printer probe, the stored settings and the screen-fit factor. The composition root calls it
// once; the start-up window's own load then shows what it set.

namespace ld {

struct Context;

// Sets the run's start values, records whether a default printer is set up, reads the registry
// values and the stored settings (LoadSettings), and works out ScreenFactor once: the stored
// automatic screen fit (on only when its digit is 1) on this screen, else 1.0.
void StartProgram(Context& context);

} // namespace ld
