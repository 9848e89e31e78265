// The EXIF reading of the photo shown: its tags go into the hidden list lstExif, and its
// capture date into lblDateTime as "Display Date" and "Date && Time" ask.

#include "common/Context.h"
#include "common/ExifWindowAdapter.h"
#include "mainwindow/MainWindow.h"
#include "platform/ui/Controls.h"

namespace ld {

void MainWindow::readShownExif() {
    ReadExif(context_, state_.CurrentPhotoPath, *lstExif, {}, [this] {
        // A photo without a capture date leaves the caption as the caller set it.
        lblDateTime->setCaption(
            ExifDateCaption(state_, chkShowDate->value() == 1, chkShowDateTime->value() == 1));
    });
}

} // namespace ld
