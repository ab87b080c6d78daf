/*
 * Creates the five windows, with Form1 as the parent of the other four, and destroys them in
 * reverse order.
 */
#include "frame/AppWindows.h"

#include "browser/TForm2.h"
#include "desktop/TAboutForm.h"
#include "desktop/TForm3.h"
#include "frame/TOptForm.h"

AppWindows::AppWindows(AppServices services) {
    Form1 = std::make_unique<TForm1>(services);
    OptForm = std::make_unique<TOptForm>(Form1.get());
    AboutForm = std::make_unique<TAboutForm>(Form1.get());
    Form2 = std::make_unique<TForm2>(Form1.get());
    Form3 = std::make_unique<TForm3>(Form1.get());
    // Comes last, so that Form1 receives the set with every pointer filled.
    Form1->attachWindows(*this);
}

AppWindows::~AppWindows() {
    // The dialogs are children of Form1; release them before it goes.
    Form3.reset();
    Form2.reset();
    AboutForm.reset();
    OptForm.reset();
    Form1.reset();
}
