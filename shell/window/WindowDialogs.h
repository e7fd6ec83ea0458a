#pragma once
// The main window's five dialogs, created together at the first use of any,
// so that a start costs neither their time nor their memory.
#include <tuple>

class CardLibrary;
class QWidget;
class ShellPrompts;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;

class WindowDialogs {
public:
    WindowDialogs(CardLibrary& library, ShellPrompts& prompts, QWidget& owner)
        : library_(library), prompts_(prompts), owner_(owner) {}

    void create();
    template <class Dialog> Dialog& get() {
        create();
        return *std::get<Dialog*>(forms_);
    }

private:
    CardLibrary& library_;
    ShellPrompts& prompts_;
    QWidget& owner_;
    std::tuple<TForm2*, TForm3*, TForm4*, TForm5*, TForm6*> forms_{}; // children of owner
};
