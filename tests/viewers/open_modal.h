#pragma once
// Opens a viewer the way the user does, through a command button of the main window, and runs
// an action inside its modal loop; the viewer's own closing button closes it afterwards when
// the action left it open.

#include "platform/ui/CommandButton.h"
#include "platform/ui/FormManager.h"
#include "tests/support/ModalHook.h"

#include <functional>
#include <gtest/gtest.h>

namespace ld::test {

template <class Viewer>
void openThrough(FormManager& forms, ui::CommandButton& opener,
                 ui::CommandButton* Viewer::*closeButton,
                 const std::function<void(Viewer&)>& action) {
    ModalScript modal(forms);
    modal.then(Viewer::FormName, [&](ui::Form& f) {
        auto& viewer = dynamic_cast<Viewer&>(f);
        action(viewer);
        if (viewer.isLoaded())
            (viewer.*closeButton)->click();
    });
    opener.click();
    forms.settle();
    EXPECT_EQ(modal.pending(), 0);
}

} // namespace ld::test
