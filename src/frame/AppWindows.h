#pragma once
#include "frame/TForm1.h"

#include <memory>

class TOptForm;
class TAboutForm;
class TForm2;
class TForm3;

// The program's five windows, created once in this order and alive until the process ends.
// Creating Form1 runs its start-up steps before the other four exist.
struct AppWindows {
    explicit AppWindows(AppServices services);
    ~AppWindows();

    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TOptForm> OptForm;
    std::unique_ptr<TAboutForm> AboutForm;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TForm3> Form3;
};
