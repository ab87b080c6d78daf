#pragma once
#include "frame/MainWindow.h"

#include <memory>

class OptionsDialog;
class AboutBox;
class ReplaceQuestion;
class UpdateCheckDialog;

// The program's five windows, created once in this order and alive until the process ends.
// Creating Form1 runs its start-up steps before the other four exist.
struct AppWindows {
    explicit AppWindows(AppServices services);
    ~AppWindows();

    std::unique_ptr<MainWindow> Form1;
    std::unique_ptr<OptionsDialog> OptForm;
    std::unique_ptr<AboutBox> AboutForm;
    std::unique_ptr<ReplaceQuestion> Form2;
    std::unique_ptr<UpdateCheckDialog> Form3;
};
