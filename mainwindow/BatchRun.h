#pragma once
// What the two runs that pump events while they work ("Move Selected" and the numbering run's
// "Start") show on the main window: the progress display in place of the picture. The run
// machinery itself (blocked input, guard flags, the event pump) is platform/ui/Runs.h.

namespace ld {

class MainWindow;

// How both runs begin: the picture, its size message and the date caption hidden; the
// progress caption ("Bulk Copy in Progress" or "Bulk Move in Progress" by the keep option)
// shown 50 twips above the bar, the bar from 0 to MetricsSelectedCount at 0.
void showRunProgress(MainWindow& window);

// The progress caption and bar hidden, the date caption shown again.
void hideRunProgress(MainWindow& window);

} // namespace ld
