/*
 * Creates the main window and its four dialogs and takes them down in reverse. Each dialog has two
 * owners, its unique_ptr and its Qt parent Form1, which makes the order of destruction matter.
 */
#include "frame/AppWindows.h"

#include "browser/ReplaceQuestion.h"
#include "desktop/AboutBox.h"
#include "desktop/UpdateCheckDialog.h"
#include "frame/OptionsDialog.h"

AppWindows::AppWindows(AppServices services) {
    Form1 = std::make_unique<MainWindow>(services);
    OptForm = std::make_unique<OptionsDialog>(Form1.get());
    AboutForm = std::make_unique<AboutBox>(Form1.get());
    Form2 = std::make_unique<ReplaceQuestion>(Form1.get());
    Form3 = std::make_unique<UpdateCheckDialog>(Form1.get());
    // Comes last, so that Form1 receives a struct whose five pointers are all set.
    Form1->attachWindows(*this);
}

AppWindows::~AppWindows() {
    // The dialogs are children of Form1; release them before it goes.
    Form3.reset();
    // A dialog deleted first leaves Form1's child list; otherwise Form1 would delete it and the
    // unique_ptr would do so again.
    Form2.reset();
    AboutForm.reset();
    OptForm.reset();
    Form1.reset();
}
