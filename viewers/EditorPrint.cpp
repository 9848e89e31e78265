// The photo editor's Print: the stored print settings go into the image control, the picture
// as edited is printed at full resolution, and the settings come back, the offsets always in
// centimetres.

#include "viewers/EditorWindow.h"

#include "common/PrintCommand.h"
#include "platform/ui/ImageBox.h"

namespace ld {

void EditorWindow::cmdPrint_Click() {
    printPhoto(context_, *imageBox, [this] {
        CancelSelection();
        // The control prints its whole picture whatever is shown, so it has no display to fit
        // first; fitting would change what its zoom steps count from.
        // Centimetres first: a print earlier in this opening may have left the control in
        // inches.
        imageBox->setPrintUnits(ImagePicture::kUnitsCentimetres);
    });
}

} // namespace ld
